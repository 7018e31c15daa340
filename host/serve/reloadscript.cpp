#include "host/serve/reloadscript.h"

#include "host/common/htmltext.h"

#include <algorithm>
#include <cctype>

namespace corvane::host {

namespace {

// Before the reload the script notes which checkboxes are checked and which popovers are open (the
// menu's state); after it, it puts them back with transitions held, so that an open menu stays open
// instead of sliding in again.
constexpr std::string_view kScript = R"(<script>
(function () {
    "use strict";
    var generation = "@GENERATION@";
    var key = "corvane-serve " + location.pathname;
    var saved = null;
    try {
        saved = JSON.parse(sessionStorage.getItem(key) || "null");
        sessionStorage.removeItem(key);
    } catch (error) {
        saved = null;
    }
    if (saved) {
        var still = document.createElement("style");
        still.textContent = "*, *::before, *::after { transition: none !important; animation: none !important; }";
        document.head.appendChild(still);
        Object.keys(saved.checked || {}).forEach(function (id) {
            var box = document.getElementById(id);
            if (box && box.type === "checkbox") {
                box.checked = saved.checked[id];
            }
        });
        (saved.open || []).forEach(function (id) {
            var element = document.getElementById(id);
            if (element && element.showPopover) {
                try {
                    element.showPopover();
                } catch (error) {
                    // no longer a popover
                }
            }
        });
        void document.body.offsetWidth;
        requestAnimationFrame(function () {
            requestAnimationFrame(function () {
                still.remove();
            });
        });
    }
    var events = new EventSource("@EVENTS@");
    events.addEventListener("reload", function (event) {
        if (event.data === generation) {
            return;
        }
        var state = { checked: {}, open: [] };
        document.querySelectorAll("input[type=checkbox][id]").forEach(function (box) {
            state.checked[box.id] = box.checked;
        });
        document.querySelectorAll("[popover][id]").forEach(function (element) {
            try {
                if (element.matches(":popover-open")) {
                    state.open.push(element.id);
                }
            } catch (error) {
                // a browser without popovers
            }
        });
        try {
            sessionStorage.setItem(key, JSON.stringify(state));
        } catch (error) {
            // the page reloads with the menu as published
        }
        events.close();
        location.reload();
    });
})();
</script>
)";

constexpr std::string_view kBannerStart =
    "<div id=\"corvane-serve-banner\" role=\"alert\" style=\"position: fixed; left: 0; right: 0; top: 0; "
    "z-index: 2147483647; margin: 0; padding: 0.75em 1em; font: 14px/1.4 monospace; white-space: pre-wrap; "
    "color: #FFFFFF; background-color: #A00020;\">";

std::string Replace(std::string_view text, std::string_view from, const std::string& to)
{
    std::string result(text);
    const std::size_t at = result.find(from);
    if (at != std::string::npos) {
        result.replace(at, from.size(), to);
    }
    return result;
}

std::string Additions(std::uint64_t generation, const std::vector<std::string>& messages)
{
    std::string added;
    if (!messages.empty()) {
        added += kBannerStart;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            added += (i == 0 ? "" : "\n") + EscapeHtml(messages[i]);
        }
        added += "</div>\n";
    }
    added += Replace(Replace(kScript, "@GENERATION@", std::to_string(generation)), "@EVENTS@",
                     std::string(kReloadEventsPath));
    // The pages are written with CR LF line ends; what is added keeps to them.
    std::string lines;
    lines.reserve(added.size() + added.size() / 16);
    for (char c : added) {
        if (c == '\n') {
            lines += '\r';
        }
        lines += c;
    }
    return lines;
}

} // namespace

std::string AddLiveReload(std::string_view page, std::uint64_t generation,
                          const std::vector<std::string>& messages)
{
    constexpr std::string_view kBodyEnd = "</body>";
    // The last end tag, in any case.
    std::size_t at = std::string_view::npos;
    for (std::size_t i = page.size() >= kBodyEnd.size() ? page.size() - kBodyEnd.size() + 1 : 0; i-- > 0;) {
        if (std::equal(kBodyEnd.begin(), kBodyEnd.end(), page.begin() + std::ptrdiff_t(i),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; })) {
            at = i;
            break;
        }
    }
    if (at == std::string_view::npos) {
        at = page.size();
    }
    std::string served;
    const std::string added = Additions(generation, messages);
    served.reserve(page.size() + added.size());
    served.append(page.substr(0, at));
    served += added;
    served.append(page.substr(at));
    return served;
}

std::string PlaceholderPage(std::uint64_t generation, const std::vector<std::string>& messages)
{
    const std::string page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                             "<title>Corvane Menu</title>\r\n</head>\r\n<body>\r\n"
                             "<p>Nothing is published yet: the page appears here once the menu can be "
                             "published.</p>\r\n</body>\r\n</html>\r\n";
    return AddLiveReload(page, generation, messages);
}

} // namespace corvane::host
