// The JSON reader over arbitrary text: a result code from its list, an empty document on failure,
// and on success a tree that the icon map's walk (root, "icons", icons, name fields) can read. Text
// given as bytes is also written as a map file and read by the object's icon map, which must list
// exactly the entries of that walk, or the keyboard characters when there are none.
#include "extension/vantrelextension.h"
#include "fuzzcheck.h"
#include "fuzztext.h"
#include "readers/jsonreader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using corvane::sdk::XmlDocument;
using corvane::sdk::XmlNode;

bool IsEmpty(const XmlDocument& document)
{
    const XmlNode* root = document.GetRoot();
    return root->name.empty() && root->value.empty() && root->GetFirstChild() == nullptr;
}

// The walk of the icon map: every name field of every icon below a root member named icons.
std::size_t IconMapEntries(XmlDocument& document)
{
    std::size_t entries = 0;
    XmlNode* root = document.GetRoot();
    for (XmlNode* icons = (root)->GetFirstChild(); icons != nullptr; icons = icons->GetNextSibling()) {
        std::u16string name = icons->name;
        for (char16_t& c : name)
            c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        if (name != u"icons")
            continue;
        for (XmlNode* icon = (icons)->GetFirstChild(); icon != nullptr; icon = icon->GetNextSibling())
            for (XmlNode* field = (icon)->GetFirstChild(); field != nullptr;
                 field = field->GetNextSibling()) {
                std::u16string entry = XmlDocument::GetDecodedValue(field) + u"|" + icon->name;
                FUZZ_CHECK(entry.size() <= field->value.size() + icon->name.size() + 1);
                ++entries;
            }
    }
    return entries;
}

std::size_t CountNodes(const XmlNode* root)
{
    std::size_t count = 0;
    std::vector<const XmlNode*> pending{root};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        ++count;
        for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            pending.push_back(child);
    }
    return count;
}

// The same names and values in the same shape.
bool SameTree(const XmlNode* a, const XmlNode* b)
{
    std::vector<std::pair<const XmlNode*, const XmlNode*>> pending{{a, b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x->name != y->name || x->value != y->value)
            return false;
        const XmlNode* cx = x->GetFirstChild();
        const XmlNode* cy = y->GetFirstChild();
        for (; cx != nullptr && cy != nullptr; cx = cx->GetNextSibling(), cy = cy->GetNextSibling())
            pending.emplace_back(cx, cy);
        if (cx != nullptr || cy != nullptr)
            return false;
    }
    return true;
}

// A font library with one font, "Fuzz", whose map file is written anew for every input.
struct Library
{
    Library()
    {
        folder =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-library-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Fuzz");
        object.fontLibraryFolder = folder.u16string() + u"/";
    }
    ~Library() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    corvane::extension::CVantrelExtension object;
};

void CheckIconMap(const std::uint8_t* bytes, std::size_t size, std::size_t expectedEntries)
{
    static Library library;
    // Made again for every input, so that a cleaner of the temporary folder cannot fake a finding.
    std::filesystem::create_directories(library.folder / "Fuzz");
    {
        std::ofstream out(library.folder / "Fuzz" / "map.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    corvane::sdk::StringList map;
    library.object.GetIconFontMap(u"Fuzz", map);
    FUZZ_CHECK(map.size() == (expectedEntries > 0 ? expectedEntries : 94));
    if (expectedEntries > 0) {
        const std::u16string name = map.front().substr(0, map.front().find(u'|'));
        library.object.GetIconFontGlyph(u"Fuzz", name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::readers;
    const std::u16string text = corvane::fuzz::TextFromBytes(data, size);

    std::vector<JsonToken> tokens;
    const int tokenized = TokenizeJson(text, tokens);

    XmlDocument document;
    document.Parse(u"<stale><left/></stale>"); // parsing must empty what the document held
    const int result = ParseJson(document, text);
    FUZZ_CHECK(result == tokenized);
    {
        // A leading comment line changes nothing; it also sends the reader its general way through the
        // text, so that both ways are compared.
        XmlDocument commented;
        FUZZ_CHECK(ParseJson(commented, u"/\n" + text) == result);
        FUZZ_CHECK(SameTree(commented.GetRoot(), document.GetRoot()));
    }
    FUZZ_CHECK(result == kJsonOk || result == kJsonInvalid || result == kJsonUnclosed);
    const bool bytes = size > 0 && (data[0] & 1) == 0;
    if (result != kJsonOk) {
        FUZZ_CHECK(IsEmpty(document));
        if (bytes)
            CheckIconMap(data + 1, size - 1, 0);
        return 0;
    }
    // The root is named "JSON" before the build; a top-level string used as a key renames it.
    FUZZ_CHECK(document.GetRoot()->name == std::u16string_view(u"JSON") ||
               (!tokens.empty() && tokens[0].size > 0));
    // Every node comes from at most one token, and every token lies inside the text.
    FUZZ_CHECK(CountNodes(document.GetRoot()) <= tokens.size() + 1);
    for (const JsonToken& token : tokens)
        FUZZ_CHECK(token.start >= 0 && token.end >= token.start &&
                   static_cast<std::size_t>(token.end) <= text.size());
    const std::size_t entries = IconMapEntries(document);

    // A value the document itself holds may be parsed into it, giving what a copy of it gives.
    if (const XmlNode* first = document.GetRoot()->GetFirstChild(); first != nullptr) {
        const std::u16string copy(first->value);
        XmlDocument expected;
        const int own = ParseJson(document, first->value);
        FUZZ_CHECK(own == ParseJson(expected, copy));
        FUZZ_CHECK(CountNodes(document.GetRoot()) == CountNodes(expected.GetRoot()));
    }
    if (bytes)
        CheckIconMap(data + 1, size - 1, entries);
    return 0;
}
