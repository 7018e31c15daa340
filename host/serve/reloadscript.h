#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the preview server adds to the pages it sends, and only there: published pages stay free of
// script. The script reloads the page when the server publishes again and keeps the menu's state over
// the reload; the banner names what kept the last change from the site.
namespace corvane::host {

// Where the served pages listen for the server's news.
inline constexpr std::string_view kReloadEventsPath = "/.corvane-serve/events";
// The shared worker through which the pages of one browser listen together.
inline constexpr std::string_view kReloadWorkerPath = "/.corvane-serve/worker.js";

// The edge of the window the banner lies along: the one away from the menu's corner, so that the menu's
// toggle stays in sight and within reach.
enum class BannerEdge
{
    Top,
    Bottom,
};

// The page with the reload script, and the banner when there are messages, before its last </body>
// (at its end when it has none). generation names the publish the page comes from.
std::string AddLiveReload(std::string_view page, std::uint64_t generation,
                          const std::vector<std::string>& messages, BannerEdge edge = BannerEdge::Top);

// What AddLiveReload adds to a page.
std::string LiveReloadAdditions(std::uint64_t generation, const std::vector<std::string>& messages,
                                BannerEdge edge = BannerEdge::Top);

// The script of the shared worker.
std::string ReloadWorkerScript();

// The page the server sends while nothing has been published yet.
std::string PlaceholderPage(std::uint64_t generation, const std::vector<std::string>& messages);

} // namespace corvane::host
