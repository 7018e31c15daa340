# The hardening Debian builds its packages with: what dpkg-buildflags gives for
# DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12 (stack protector, format checks, fortified
# library calls, read-only relocations bound at start-up, position-independent executables). The
# sanitizer and fuzz builds instrument the same calls in their own way and are left as they are.
option(CORVANE_HARDEN "Build with Debian's hardening flags (not with the sanitizers or the fuzz targets)" ON)

if(CORVANE_HARDEN AND NOT CORVANE_SANITIZE AND NOT CORVANE_FUZZ)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # Fortification needs the optimiser; a Debug build would only warn about it.
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
    include(CheckPIESupported)
    check_pie_supported()
endif()

# The compiler's version stamps (.comment) have no use in a shipped file; Debian's packaging removes them
# as it strips, which the strip of cpack and cmake --install does not. Call after the file's install().
function(corvane_install_without_comment_section installed_path)
    if(CMAKE_OBJCOPY)
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed_path}\" COMMAND_ERROR_IS_FATAL ANY)")
    endif()
endfunction()
