# How the test programs are compiled. Most of a test file's compile time goes into parsing GoogleTest
# (or QtTest and Qt Widgets) and into optimising the expanded test bodies, neither of which the tests
# need: the test sources are built at -Og, while the code under test keeps the build's optimisation, and
# the headers every test includes are precompiled once per program, or once for all the dialog tests,
# whose programs have one source each. CORVANE_PCH=OFF builds without the precompiled headers, as an
# IDE that does not handle them would.
option(CORVANE_PCH "Precompile the headers that the test programs share" ON)

set(CORVANE_GTEST_HEADERS <gtest/gtest.h> <algorithm> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <set> <string> <string_view> <vector>)
set(CORVANE_QTEST_HEADERS <QTest> <QApplication> <QComboBox> <QDialog> <QDir> <QFile> <QLabel> <QLineEdit>
    <QPushButton> <QSettings> <QString> <QStringList> <QTemporaryDir> <QTreeWidget> <QWidget> <functional>
    <memory> <string> <vector>)

# What the dialogs' own sources share (the library is built with the build's optimisation).
set(CORVANE_QT_WIDGETS_HEADERS <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QMessageBox>
    <QPainter> <QPushButton> <QSettings> <QString> <QStringList> <QTreeWidget> <QWidget> <algorithm> <memory>
    <string> <vector>)

# Each group's first program precompiles its headers and the others use the result, which needs the
# same compile options: "core" (the core folders' GoogleTest programs), "qtest" (the dialog tests).
function(corvane_shared_headers target group)
    get_property(donor GLOBAL PROPERTY corvane_pch_${group})
    if(donor)
        target_precompile_headers(${target} REUSE_FROM ${donor})
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
        set_property(GLOBAL PROPERTY corvane_pch_${group} ${target})
    endif()
endfunction()

# Builds a test program's own sources at -Og (a Debug build stays at -O0).
function(corvane_test_optimisation target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)
endfunction()

# A GoogleTest program, with the headers shared in the group given, or with its own.
function(corvane_gtest_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARED" "")
    corvane_test_optimisation(${target})
    if(NOT CORVANE_PCH)
        return()
    endif()
    if(arg_SHARED)
        corvane_shared_headers(${target} ${arg_SHARED} ${CORVANE_GTEST_HEADERS})
    else()
        target_precompile_headers(${target} PRIVATE ${CORVANE_GTEST_HEADERS})
    endif()
endfunction()

# A QtTest program of one source: the Qt headers precompiled once for all of them.
function(corvane_qtest_program target)
    corvane_test_optimisation(${target})
    if(CORVANE_PCH)
        corvane_shared_headers(${target} qtest ${CORVANE_QTEST_HEADERS})
    endif()
endfunction()
