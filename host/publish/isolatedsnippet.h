#pragma once

#include "host/publish/publisher.h"

namespace corvane::host {

// The snippet of the session's menu, as snippet and serve --site publish it: a snippet goes into a page
// of someone's own making, whose style rules it has to withstand, so it is always the isolated menu.
// The session's own menu stays as it is. Throws as PublishSnippet does.
Published PublishIsolatedSnippet(const Session& session, const std::filesystem::path& folder,
                                 const FontFolders& fonts, const PublishSettings& settings);

} // namespace corvane::host
