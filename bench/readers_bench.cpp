// The XML and JSON readers against the peer libraries, each given the same text: the Font Awesome SVG
// font and the 10 MB site structure for XML, the Material Icons map and the 5 MB synthetic map for JSON.
// Every run builds the whole tree and destroys it again. Peers that read only 8-bit text get the same
// text as UTF-8; throughput counts the bytes each reader is handed.
#include "bench/benchsupport.h"
#include "readers/jsonreader.h"
#include "sdk/xmldocument.h"
#include "tests/support/fontlibrary.h"

#include <benchmark/benchmark.h>

#include <expat.h>
#include <jsmn.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>
#include <simdjson.h>
#include <tinyxml2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One input in every form a reader takes.
struct Text
{
    std::u16string utf16;
    std::string utf8;
};

// Each file is read and converted once per process, before a caller's timed loop. A std::map never
// moves its entries, so the returned reference stays valid when other files are added later.
const Text& Input(const fs::path& file)
{
    static std::map<fs::path, Text> cache;
    auto found = cache.find(file);
    if (found == cache.end()) {
        Text text;
        text.utf16 = corvane::bench::Widen(corvane::bench::ReadBytes(file));
        // Made from the UTF-16 form rather than from the file's bytes, so that both forms hold the
        // same characters.
        text.utf8 = corvane::bench::ToUtf8(text.utf16);
        found = cache.emplace(file, std::move(text)).first;
    }
    return found->second;
}

fs::path XmlFile(std::int64_t which)
{
    return which == 0 ? corvane::test::FontAwesomeSvgFont() : corvane::bench::InputFile("site.xml");
}

fs::path JsonFile(std::int64_t which)
{
    return which == 0 ? corvane::test::MaterialIconsIjmap() : corvane::bench::InputFile("iconmap.json");
}

// Call it after the timed loop, when state.iterations() holds the number of runs made; bytes is
// the size of one run's input.
void SetBytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// --- Our readers ---

using corvane::sdk::XmlDocument;

// Counts the nodes below root without recursion, so that a benchmark can tell a built tree from none.
std::size_t CountNodes(const corvane::sdk::XmlNode* root)
{
    std::size_t count = 0;
    std::vector<const corvane::sdk::XmlNode*> pending{root};
    while (!pending.empty()) {
        const auto* node = pending.back();
        pending.pop_back();
        for (const auto* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
            ++count;
            pending.push_back(child);
        }
    }
    return count;
}

void BM_XmlParse(benchmark::State& state)
{
    const Text& text = Input(XmlFile(state.range(0)));
    std::size_t nodes = 0;
    {
        // A trial parse outside the timing, in its own scope so that its tree is gone before the
        // runs start.
        XmlDocument document;
        document.Parse(text.utf16);
        nodes = CountNodes(document.GetRoot());
    }
    // A parse that gives up early would look very fast. Both inputs hold far more nodes than this,
    // so a smaller count means failure and no time is reported.
    if (nodes < 100) {
        state.SkipWithError("the XML reader built no tree");
        return;
    }
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        XmlDocument document;
        benchmark::DoNotOptimize(document.Parse(text.utf16));
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // size() counts 16-bit units, so 5,000,000 ASCII characters are 10,000,000 bytes here but
    // 5,000,000 for a UTF-8 peer. Across encodings compare the times, not the bytes per second.
    SetBytes(state, text.utf16.size() * sizeof(char16_t));
}

void BM_ParseJson(benchmark::State& state)
{
    const Text& text = Input(JsonFile(state.range(0)));
    std::size_t nodes = 0;
    {
        XmlDocument document;
        // A failed parse leaves nodes at 0, so the check below catches it together with a tree
        // that is too small.
        if (corvane::readers::ParseJson(document, text.utf16) == corvane::readers::kJsonOk)
            nodes = CountNodes(document.GetRoot());
    }
    if (nodes < 100) {
        state.SkipWithError("the JSON reader built no tree");
        return;
    }
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        XmlDocument document;
        benchmark::DoNotOptimize(corvane::readers::ParseJson(document, text.utf16));
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    SetBytes(state, text.utf16.size() * sizeof(char16_t));
}

// --- XML peers ---

void BM_XmlPugixmlUtf16(benchmark::State& state)
{
    const Text& text = Input(XmlFile(state.range(0)));
    const std::size_t bytes = text.utf16.size() * sizeof(char16_t);
    // Starts false for an empty input, which is thus reported as an error instead of being timed.
    bool ok = !text.utf16.empty();
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        pugi::xml_document document;
        // After one failure the && skips the parse in the remaining runs; the error set after the
        // loop keeps their meaningless times from counting. The encoding is named, so pugixml need
        // not guess it.
        ok = ok &&
             document.load_buffer(text.utf16.data(), bytes, pugi::parse_default, pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(document.first_child());
    }
    if (!ok)
        state.SkipWithError("pugixml could not read the input");
    SetBytes(state, bytes);
}

void BM_XmlTinyxml2Utf8(benchmark::State& state)
{
    const Text& text = Input(XmlFile(state.range(0)));
    bool ok = !text.utf8.empty();
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        tinyxml2::XMLDocument document;
        ok = ok && document.Parse(text.utf8.data(), text.utf8.size()) == tinyxml2::XML_SUCCESS;
        benchmark::DoNotOptimize(document.FirstChild());
    }
    if (!ok)
        state.SkipWithError("tinyxml2 could not read the input");
    SetBytes(state, text.utf8.size());
}

// expat only reports what it reads; this is the least tree a caller builds from its callbacks.
struct ExpatNode
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // The run of text that ended at the latest start or end tag directly inside this element: for
    // <a>x<b>y</b></a>, b gets "y", and a gets "x" when b starts.
    std::string value;
    // Not owning; null only for the root of the tree, which ExpatEnd relies on.
    ExpatNode* parent = nullptr;
    std::vector<std::unique_ptr<ExpatNode>> children;
};

// The state shared by the three callbacks. current points into the tree itself, to root at first,
// so an ExpatTree must stay where it was built and not be copied or moved.
struct ExpatTree
{
    ExpatNode root;
    ExpatNode* current = &root;
    std::string text;
};

void ExpatStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& tree = *static_cast<ExpatTree*>(data);
    tree.current->value = std::move(tree.text);
    // A moved-from string may still hold something; clearing it makes sure the next run of text
    // starts empty.
    tree.text.clear();
    auto node = std::make_unique<ExpatNode>();
    node->name = name;
    // expat passes names and values in turn, ended by a null: a="1" b="2" arrives as a, 1, b, 2,
    // null and takes two steps.
    for (const XML_Char** a = attributes; *a != nullptr; a += 2)
        node->attributes.emplace_back(a[0], a[1]);
    node->parent = tree.current;
    // The node is on the heap, so current and the children's parent pointers stay valid when the
    // children vector grows.
    tree.current = tree.current->children.emplace_back(std::move(node)).get();
}

void ExpatEnd(void* data, const XML_Char*)
{
    auto& tree = *static_cast<ExpatTree*>(data);
    tree.current->value = std::move(tree.text);
    tree.text.clear();
    // Closing the document's element brings current back to root, which has no parent and is never
    // left.
    if (tree.current->parent != nullptr)
        tree.current = tree.current->parent;
}

void ExpatText(void* data, const XML_Char* text, int length)
{
    // expat may deliver one run of text in several calls, and without a terminating null, hence
    // the append by length.
    static_cast<ExpatTree*>(data)->text.append(text, static_cast<std::size_t>(length));
}

void BM_XmlExpatTreeUtf16(benchmark::State& state)
{
    const Text& text = Input(XmlFile(state.range(0)));
    const std::size_t bytes = text.utf16.size() * sizeof(char16_t);
    bool ok = !text.utf16.empty();
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        ExpatTree tree;
        // The encoding given here overrides one declared in the document. A parser that has
        // finished a document cannot take another as it is, so each run makes its own.
        XML_Parser parser = XML_ParserCreate("UTF-16LE");
        XML_SetUserData(parser, &tree);
        XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
        XML_SetCharacterDataHandler(parser, ExpatText);
        // The whole text goes in as one final piece, so an element left open is an error. The
        // length is an int, which limits the input to INT_MAX bytes.
        ok = ok && XML_Parse(parser, reinterpret_cast<const char*>(text.utf16.data()),
                             static_cast<int>(bytes), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(tree.root.children.data());
    }
    if (!ok)
        state.SkipWithError("expat could not read the input");
    SetBytes(state, bytes);
}

// --- JSON peers ---

void BM_JsonRapidjsonDomUtf16(benchmark::State& state)
{
    const Text& text = Input(JsonFile(state.range(0)));
    bool ok = !text.utf16.empty();
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> document;
        // This overload takes no length and reads up to the terminating null, which c_str()
        // guarantees.
        document.Parse(text.utf16.c_str());
        ok = ok && !document.HasParseError();
        benchmark::DoNotOptimize(&document);
    }
    if (!ok)
        state.SkipWithError("RapidJSON could not read the input");
    SetBytes(state, text.utf16.size() * sizeof(char16_t));
}

void BM_JsonRapidjsonDomUtf8(benchmark::State& state)
{
    const Text& text = Input(JsonFile(state.range(0)));
    bool ok = !text.utf8.empty();
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        rapidjson::Document document;
        document.Parse(text.utf8.c_str());
        ok = ok && !document.HasParseError();
        benchmark::DoNotOptimize(&document);
    }
    if (!ok)
        state.SkipWithError("RapidJSON could not read the input");
    SetBytes(state, text.utf8.size());
}

// Tokens only, into an array sized beforehand, as jsmn is meant to be used.
void BM_JsonJsmnParentLinksUtf8(benchmark::State& state)
{
    const Text& text = Input(JsonFile(state.range(0)));
    jsmn_parser parser;
    jsmn_init(&parser);
    // Without a token array jsmn only counts: {"a": 1} needs 3 tokens, for the object, the key and
    // the value. A negative result is an error, and must not reach the vector as a size.
    const int count = jsmn_parse(&parser, text.utf8.data(), text.utf8.size(), nullptr, 0);
    std::vector<jsmntok_t> tokens(count > 0 ? static_cast<std::size_t>(count) : 1);
    bool ok = count > 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        // The parser remembers its position and next token; without the reset a second run would
        // start at the end of the text.
        jsmn_init(&parser);
        ok = ok && jsmn_parse(&parser, text.utf8.data(), text.utf8.size(), tokens.data(),
                              static_cast<unsigned>(tokens.size())) == count;
        benchmark::DoNotOptimize(tokens.data());
    }
    if (!ok)
        state.SkipWithError("jsmn could not read the input");
    SetBytes(state, text.utf8.size());
}

void BM_JsonSimdjsonDomUtf8(benchmark::State& state)
{
    const Text& text = Input(JsonFile(state.range(0)));
    // simdjson reads in blocks beyond the end of the text and needs padding there. The padded copy
    // is made once, outside the timing.
    const simdjson::padded_string padded(text.utf8);
    // The parser owns the tree and its buffers and outlives the runs, so later runs reuse the
    // memory of the first; root is only a view into it, valid until the next parse.
    simdjson::dom::parser parser;
    bool ok = !text.utf8.empty();
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        simdjson::dom::element root;
        ok = ok && parser.parse(padded).get(root) == simdjson::SUCCESS;
        benchmark::DoNotOptimize(root);
    }
    if (!ok)
        state.SkipWithError("simdjson could not read the input");
    SetBytes(state, text.utf8.size());
}

// Argument 0: the real file (Font Awesome SVG font, Material Icons map); 1: the large synthetic one.
BENCHMARK(BM_XmlParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The argument becomes part of the reported name: BM_ParseJson/1 is the run on iconmap.json. Peers
// need the same arguments to be compared line by line.
BENCHMARK(BM_ParseJson)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlPugixmlUtf16)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlTinyxml2Utf8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlExpatTreeUtf16)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonRapidjsonDomUtf16)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonRapidjsonDomUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonJsmnParentLinksUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonSimdjsonDomUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
