// The engine layer: every browser test is written once against this and runs in Chromium, Firefox and
// WebKit. An engine opens pages of a given size and media; a page navigates, runs a function in the
// page, waits for one to hold, clicks (an element, or a point of the window), presses keys, moves the
// mouse, takes screenshots, and gives the outline of what a screen reader gets and does an object's
// action as a screen reader does (Chromium over the DevTools protocol, Firefox and WebKit over AT-SPI);
// Chromium's pages also send DevTools protocol commands (cdp).
//
// CORVANE_ENGINES (a comma-separated list, default all three) narrows the engines a run uses.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import * as chromium from './engines/chromium.mjs';
import * as firefox from './engines/firefox.mjs';
import * as webkit from './engines/webkit.mjs';
import { outputFolder } from './browser.mjs';

const drivers = { chromium, firefox, webkit };
export const engineNames = Object.keys(drivers);

export function selectedEngines() {
    const text = process.env.CORVANE_ENGINES?.trim();
    if (!text) return engineNames;
    const names = text.split(',').map((name) => name.trim().toLowerCase()).filter(Boolean);
    const unknown = names.filter((name) => !engineNames.includes(name));
    if (unknown.length > 0) {
        throw new Error(`CORVANE_ENGINES: unknown engine ${unknown.join(', ')} (known: ${engineNames.join(', ')})`);
    }
    return engineNames.filter((name) => names.includes(name));
}

// What each engine can emulate: { reducedMotion, forcedColors, print, deviceScaleFactor }.
export function emulation(name) {
    return drivers[name].emulates;
}

// Where an engine's screenshots go: Chromium's at the top (the guide and the README use them), the
// others' in a folder named after the engine.
export function screenshotPath(engine, name) {
    const folder = engine === 'chromium' ? join(outputFolder, 'screenshots') : join(outputFolder, 'screenshots', engine);
    mkdirSync(folder, { recursive: true });
    return join(folder, name);
}

// Print rules apply as if for the screen: the stand-in where an engine cannot emulate print media.
function applyPrintRules() {
    for (const sheet of document.styleSheets) {
        let rules = [];
        try {
            rules = sheet.cssRules;
        } catch {
            // WebKit keeps the rules of a linked file:// sheet from the page
        }
        for (const rule of rules) {
            if (rule instanceof CSSMediaRule && [...rule.media].includes('print')) {
                rule.media.mediaText = 'all';
            }
        }
    }
}

// Starts the engine's browser. Page options: width, height (the page's own size, without any browser
// window around it), reducedMotion 'reduce', forcedColors 'active', media 'print', deviceScaleFactor,
// accessibility true (for the accessibility calls; in Firefox and WebKit a browser on an accessibility
// bus of its own), sameProfile true (the page shares one profile with every other such page, as a user's
// tabs do: Chromium's pages have a context each otherwise; Firefox's share one anyway).
export async function launchEngine(name) {
    mkdirSync(outputFolder, { recursive: true });
    const driver = drivers[name];
    const browser = await driver.launch({ logFile: join(outputFolder, `${name}-driver.log`) });
    const newPage = async (options) => {
        for (const [feature, wanted] of [
            ['reducedMotion', options.reducedMotion === 'reduce'],
            ['forcedColors', options.forcedColors === 'active'],
            ['deviceScaleFactor', (options.deviceScaleFactor ?? 1) !== 1],
        ]) {
            if (wanted && !driver.emulates[feature]) throw new Error(`${name} cannot emulate ${feature}`);
        }
        const standInPrint = options.media === 'print' && !driver.emulates.print;
        const page = await browser.newPage(options);
        return {
            ...page,
            // Navigates and waits for the page's fonts.
            async goto(url) {
                await page.goto(url);
                await page.evaluate(() => document.fonts.ready.then(() => true));
                if (standInPrint) await page.evaluate(applyPrintRules);
            },
            // Waits until fn(arg) is true in the page (10 s unless told).
            waitFor: (fn, arg, timeout = 10000) => page.waitFor(fn, arg, timeout),
            // Pages opened with accessibility: true: the outline of what a screen reader gets from the
            // document, one line an object, the same in every engine: AT-SPI's role name, the name as a
            // JSON string (non-ASCII escaped) and the states a screen reader speaks, indented by two
            // spaces a level, unnamed generic containers and text runs left out:
            //     landmark "Site"
            //       push button "Menu" [expandable expanded]
            // and the default action of the first object of a role (and name) in that outline, done as a
            // screen reader does it.
            accessibilityOutline: () => page.accessibilityOutline(),
            accessibilityPress: (role, name) => page.accessibilityPress(role, name),
            // A PNG of the page, or of the clip { x, y, width, height }; written to path when given.
            async screenshot({ path, clip } = {}) {
                const png = await page.screenshot(clip);
                if (path) writeFileSync(path, png);
                return png;
            },
        };
    };
    return {
        name,
        version: browser.version,
        emulates: driver.emulates,
        accessibility: driver.accessibility,
        newPage,
        // A new page with the options, at url once its fonts are ready.
        async openPage(url, options) {
            const page = await newPage(options);
            await page.goto(url);
            return page;
        },
        close: () => browser.close(),
    };
}

// The options of a test that an engine fails because of a known fault of the page, until it is mended:
// there it runs and reports as a to-do, without failing the run. reasons: { engine: reason }.
export function knownFailure(engine, reasons) {
    const reason = reasons[engine.name];
    return reason ? { todo: `known failure in ${engine.name}: ${reason}` } : {};
}

// Declares the body's tests once for every selected engine, each group under the engine's name with one
// browser shared by its tests. The engine object is filled in before the first test runs; its name,
// emulation and accessibility (where its tree comes from: 'cdp' or 'atspi') are there at once, for
// choosing what to run.
export function eachEngine(body, names = selectedEngines()) {
    for (const name of names) {
        describe(name, () => {
            const engine = { name, emulates: drivers[name].emulates, accessibility: drivers[name].accessibility };
            before(async () => {
                Object.assign(engine, await launchEngine(name));
            });
            after(async () => {
                await engine.close?.();
            });
            body(engine);
        });
    }
}
