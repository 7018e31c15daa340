/*
 * Builds the text that makes a served page reload itself: a script, a banner with messages, a
 * worker script and a placeholder page. The scripts are constant templates with marks such as
 * @EVENTS@, which Replace fills in. AddLiveReload finds the place in a page and puts in what
 * LiveReloadAdditions returns; PlaceholderPage sends its own small page through the same path. The
 * page's script compares the generation written into it with the one it hears, and reloads when
 * they differ. Nothing here keeps state between calls.
 */
#include "host/serve/reloadscript.h"

#include "host/common/htmltext.h"
#include "sdk/asciitext.h"

#include <algorithm>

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
    var reloading = false;
    var direct = null;
    function reload(published) {
        if (published === generation || reloading) {
            return;
        }
        reloading = true;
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
        if (direct) {
            direct.close();
        }
        location.reload();
    }
    function listenDirectly() {
        if (direct) {
            return;
        }
        direct = new EventSource("@EVENTS@");
        direct.addEventListener("reload", function (event) {
            reload(event.data);
        });
    }
    // A browser opens only a few connections to one server at a time and each event stream holds one,
    // so the pages of a browser share one stream through a worker; where there is none, or it stays
    // silent, a page listens by itself.
    var heard = false;
    try {
        var worker = new SharedWorker("@WORKER@");
        worker.port.onmessage = function (message) {
            heard = true;
            reload(String(message.data));
        };
        worker.onerror = listenDirectly;
        worker.port.start();
        addEventListener("pagehide", function () {
            worker.port.postMessage("gone");
        });
        setTimeout(function () {
            if (!heard) {
                listenDirectly();
            }
        }, 3000);
    } catch (error) {
        listenDirectly();
    }
    // A page shown again from the browser's history has missed what happened meanwhile.
    addEventListener("pageshow", function (event) {
        if (event.persisted) {
            location.reload();
        }
    });
})();
</script>
)";

// One event stream for all the pages of a browser: each page hears of every publish through its port,
// and a page that comes later hears of the last one at once.
constexpr std::string_view kWorker = R"("use strict";
var ports = [];
var latest = null;
var events = null;
function tell(port) {
    try {
        port.postMessage(latest);
    } catch (error) {
        // the page is gone
    }
}
self.onconnect = function (event) {
    var port = event.ports[0];
    ports.push(port);
    port.onmessage = function (message) {
        if (message.data === "gone") {
            ports = ports.filter(function (other) {
                return other !== port;
            });
        }
    };
    port.start();
    if (latest !== null) {
        tell(port);
    }
    if (events === null) {
        events = new EventSource("@EVENTS@");
        events.addEventListener("reload", function (message) {
            latest = message.data;
            ports.forEach(tell);
        });
        // What was last heard may be another server's once the stream is back.
        events.onerror = function () {
            latest = null;
        };
    }
};
)";

// Its height is bounded, so that a long message does not reach the menu's corner either.
constexpr std::string_view kBannerStart =
    "<div id=\"corvane-serve-banner\" role=\"alert\" style=\"position: fixed; left: 0; right: 0; @EDGE@: 0; "
    "z-index: 2147483647; box-sizing: border-box; max-height: 40vh; overflow: auto; margin: 0; "
    "padding: 0.75em 1em; font: 14px/1.4 monospace; white-space: pre-wrap; color: #FFFFFF; "
    "background-color: #A00020;\">";

// Fills in the first occurrence alone, which is enough because each mark stands once in its
// template. A mark that is not found leaves the text unchanged. The result is a copy, so the
// constants can be used again for the next page.
std::string Replace(std::string_view text, std::string_view from, const std::string& to)
{
    std::string result(text);
    const std::size_t at = result.find(from);
    if (at != std::string::npos) {
        result.replace(at, from.size(), to);
    }
    return result;
}

} // namespace

// Puts the banner, when there is one, ahead of the script. The result depends on the arguments
// alone, so a caller can place it in a page by other means than AddLiveReload.
std::string LiveReloadAdditions(std::uint64_t generation, const std::vector<std::string>& messages,
                                BannerEdge edge)
{
    std::string added;
    // Without messages no banner element is made at all, not even an empty one.
    if (!messages.empty()) {
        added += Replace(kBannerStart, "@EDGE@", edge == BannerEdge::Top ? "top" : "bottom");
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // Escaped, because a message may hold characters such as < or & that would otherwise
            // be read as markup. The line feeds between messages show as line breaks because the
            // banner's style sets white-space to pre-wrap.
            added += (i == 0 ? "" : "\n") + EscapeHtml(messages[i]);
        }
        added += "</div>\n";
    }
    // The marks are filled from the inside out, and neither the number nor the paths contain a
    // mark that a later step could take for its own. The generation lands in the script as a
    // string, as event data also arrives as text and the script compares with ===.
    added += Replace(Replace(Replace(kScript, "@GENERATION@", std::to_string(generation)), "@EVENTS@",
                             std::string(kReloadEventsPath)),
                     "@WORKER@", std::string(kReloadWorkerPath));
    // The pages are written with CR LF line ends; what is added keeps to them.
    std::string lines;
    // Room for one added CR in every 16 characters: 3200 characters reserve 3400. It is a guess
    // that saves copying; a text with more lines still grows as needed.
    lines.reserve(added.size() + added.size() / 16);
    for (char c : added) {
        if (c == '\n') {
            lines += '\r';
        }
        lines += c;
    }
    return lines;
}

// Returns a new string and leaves the page as it was. The part before the insertion point and the
// part after it are copied unchanged, so the page's own bytes stay in order around the addition.
std::string AddLiveReload(std::string_view page, std::uint64_t generation,
                          const std::vector<std::string>& messages, BannerEdge edge)
{
    constexpr std::string_view kBodyEnd = "</body>";
    // The last end tag, in any case.
    std::size_t at = std::string_view::npos;
    // Searches from the end, because an earlier </body> may stand in a comment or a script's
    // string. i starts one past the last possible position and is lowered before use: with 20
    // characters it starts at 14, and the first try is at 13, where the 7 characters of the tag
    // just fit. A page shorter than the tag starts at 0 and the loop does not run.
    for (std::size_t i = page.size() >= kBodyEnd.size() ? page.size() - kBodyEnd.size() + 1 : 0; i-- > 0;) {
        // The page's character alone is lowered, as kBodyEnd is in lower case already; "</BODY>"
        // matches too.
        if (std::equal(kBodyEnd.begin(), kBodyEnd.end(), page.begin() + std::ptrdiff_t(i),
                       [](char a, char b) { return sdk::LowerAscii(b) == a; })) {
            at = i;
            break;
        }
    }
    if (at == std::string_view::npos) {
        // Browsers accept a page without the end tag, so the addition goes after its last
        // character.
        at = page.size();
    }
    std::string served;
    // Made before the reserve, so that the exact final size is known and the appends below need no
    // further allocation.
    const std::string added = LiveReloadAdditions(generation, messages, edge);
    served.reserve(page.size() + added.size());
    served.append(page.substr(0, at));
    served += added;
    served.append(page.substr(at));
    return served;
}

// Holds the events path but no generation: a shared worker can outlive the page that started it,
// so it learns the number from the stream and passes it on. Its lines keep their plain LF ends,
// since it is a script of its own and not part of a page.
std::string ReloadWorkerScript()
{
    return Replace(kWorker, "@EVENTS@", std::string(kReloadEventsPath));
}

// Carries the reload script like any other page, which is how it gives way to the menu. Made with
// generation 0, it hears 0 from the stream and stays; the first Show raises the number to 1 and
// the page reloads. Messages given here appear in the banner, so a first publish that fails can
// show its reason.
std::string PlaceholderPage(std::uint64_t generation, const std::vector<std::string>& messages)
{
    // Written with CR LF ends, as the published pages are, to match the text that is added to it.
    const std::string page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                             "<title>Corvane Menu</title>\r\n</head>\r\n<body>\r\n"
                             "<p>Nothing is published yet: the page appears here once the menu can be "
                             "published.</p>\r\n</body>\r\n</html>\r\n";
    // The edge is left at its default, so the banner lies along the top.
    return AddLiveReload(page, generation, messages);
}

} // namespace corvane::host
