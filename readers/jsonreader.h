#pragma once

#include "sdk/xmldocument.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace corvane::readers {

// Result codes of the JSON reader.
constexpr int kJsonOk = 0;
constexpr int kJsonInvalid = -2;
constexpr int kJsonUnclosed = -3;

// Token types.
constexpr std::int32_t kJsonUndefined = 0;
constexpr std::int32_t kJsonObject = 1;
constexpr std::int32_t kJsonArray = 2;
constexpr std::int32_t kJsonString = 3;
constexpr std::int32_t kJsonPrimitive = 4;

// One value of a JSON text, as character positions; a string runs from after its opening quote to its
// closing quote, an object or array to after its closing bracket (end -1 while open). size counts the
// tokens directly below: keys of an object, elements of an array, 1 for a key whose value follows.
struct JsonToken
{
    std::int32_t type = kJsonUndefined;
    std::int32_t start = -1;
    std::int32_t end = -1;
    std::int32_t size = 0;
    std::int32_t parent = -1;
};

// Checks and tokenizes text (up to its first zero character) leniently: line comments from a "/",
// primitives unchecked, escapes checked but kept. Tokens come in the order of their first characters.
// Objects and arrays nested deeper than sdk::XmlDocument::kMaxDepth give kJsonInvalid.
int TokenizeJson(std::u16string_view text, std::vector<JsonToken>& tokens);

// Empties document, tokenizes text and on success names the root "JSON" and builds the first top-level
// value below it. Returns kJsonOk, kJsonInvalid or kJsonUnclosed; on failure the document stays empty.
int ParseJson(sdk::XmlDocument& document, std::u16string_view text);

// ParseJson of the file's bytes up to the first zero byte, widened as Windows-1252 (line breaks kept);
// kJsonInvalid and the document untouched when the file cannot be read.
int LoadJsonFile(sdk::XmlDocument& document, const std::filesystem::path& path);

} // namespace corvane::readers
