// The snippet pasted into pages that style the elements the menu is made of: the distributed style sheets
// of Bootstrap, Bulma and Pico CSS, and a page of hand-written rules against every such element. The menu
// looks as it does on an empty page, and the page's own elements look as they do without the menu.
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';
import { clickToggle, outputFolder, runHost } from './browser.mjs';
import { eachEngine } from './engines.mjs';

const require = createRequire(import.meta.url);
const { PNG } = await import('pngjs');

const viewport = { width: 1280, height: 800 };
const slack = 1;
// Two renderings of the same menu at the same place differ by antialiasing at most: up to half a percent
// of the compared pixels may differ by more than 48 in a channel. Measured: none in Chromium and Firefox;
// in WebKit 0.38% at times, the edges of the toggle's bars (an earlier page's pointer left them mid-fade).
// Without the reset Pico CSS alone moves 0.6% of them, and every other page the menu's boxes.
const pixelTolerance = { share: 0.005, channel: 48 };

// Rules no one should write, against every element the menu uses and the usual global ones.
const hostileRules = `
* { box-sizing: border-box; transition: all 0.3s; }
*::before, *::after { box-sizing: content-box; }
body { margin: 0; font: italic 15px/2.2 Georgia, serif; letter-spacing: 0.2em; word-spacing: 0.5em; text-align: right;
       text-transform: uppercase; color: #333333; background: #FFFFEE; }
nav { background: #CC3333; padding: 2em; margin: 1em; width: 400px; height: 420px; border: 5px solid blue; }
ul { list-style: square; padding: 2em; margin: 1em; background: #EEEEFF; }
li { display: inline-block; padding: 1em; margin: 0.5em; border: 1px dashed; }
a { color: red; border: 3px solid green; border-radius: 8px; padding: 10px 20px; background: yellow;
    text-decoration: underline wavy; font-weight: bold; display: inline-block; margin: 4px; line-height: 3; }
a:hover { color: purple; background: orange; }
a::before { content: "» "; }
a::after { content: " «"; }
span { color: red; font-size: 20px; padding: 3px; border: 1px solid; display: inline-block; vertical-align: top; }
i { color: green; font-size: 30px; margin: 5px; display: block; }
svg { width: 50px; height: 50px; fill: blue; display: block; }
label { display: block; padding: 1em; background: pink; font-size: 22px; border: 2px solid; }
input { width: 200px; height: 40px; margin: 10px; border: 2px solid black; appearance: none; display: block; }
button { padding: 1em 2em; background: navy; color: white; border-radius: 20px; }
:focus { outline: 4px solid magenta; outline-offset: 4px; }
`;

// The page's own content: the same elements the menu uses, placed away from the menu's corner.
const content = `<main style="margin-left: 480px">
<nav><ul><li><a href="#one">One</a></li><li><a href="#two">Two</a></li></ul></nav>
<h1>A page of one's own</h1>
<p>Some <span>text</span> with <i>emphasis</i> and <a href="#three">a link</a>.</p>
<label for="name">Name</label><input id="name" type="text">
<label><input type="checkbox"> Agreed</label>
<button type="button">Send</button>
<svg viewBox="0 0 20 20"><circle cx="10" cy="10" r="8"/></svg>
</main>`;

const frameworks = [
    { name: 'Bootstrap 5', sheet: require.resolve('bootstrap/dist/css/bootstrap.min.css') },
    { name: 'Bulma', sheet: require.resolve('bulma/css/bulma.min.css') },
    { name: 'Pico CSS', sheet: require.resolve('@picocss/pico/css/pico.min.css') },
    { name: 'hostile rules', rules: hostileRules },
];

// Writes the snippet of the menu into a folder of its own; returns its head and body parts.
function makeSnippet(name, description) {
    const folder = join(outputFolder, 'pages', process.env.CORVANE_E2E_RUN ?? 'any', `snippet-${name}`);
    mkdirSync(folder, { recursive: true });
    const run = runHost(description, ['--force', 'snippet', folder]);
    assert.equal(run.status, 0, run.stderr);
    return { folder, head: readFileSync(join(folder, 'head.html'), 'utf8'), body: readFileSync(join(folder, 'body.html'), 'utf8') };
}

// A page in the snippet's folder: the snippet as the guide says (head part in the head, body part first in
// the body), the page's own style sheet after it, so that the page's rules come later in the cascade.
function writePage(snippet, file, { framework, withMenu = true, withContent = true, rootFontSize }) {
    let style = rootFontSize ? `<style>html { font-size: ${rootFontSize}; }</style>` : '';
    if (framework?.sheet) {
        const copy = `framework-${file}.css`;
        copyFileSync(framework.sheet, join(snippet.folder, copy));
        style = `<link rel="stylesheet" href="${copy}">`;
    } else if (framework?.rules) {
        style = `<style>${framework.rules}</style>`;
    }
    const page = `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>${file}</title>
${withMenu ? snippet.head : ''}${style}
</head>
<body>
${withMenu ? snippet.body : ''}${withContent ? content : ''}
</body>
</html>
`;
    const path = join(snippet.folder, `${file}.html`);
    writeFileSync(path, page);
    return pathToFileURL(path).href;
}

// Waits for two frames, so that a transition just started is running, then for every transition to end.
function settle(page) {
    return page.evaluate(async () => {
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        await Promise.all(document.getAnimations().map((a) => a.finished.catch(() => null)));
        return true;
    });
}

function readMenu(page) {
    return page.evaluate(() => {
        const nav = document.querySelector('nav[id]');
        const box = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
        };
        return { toggle: box(nav.querySelector(':scope > label, :scope > button')), items: [...nav.querySelectorAll('a')].map(box) };
    });
}

// The boxes and looks of the page's own elements.
function readContent(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll('main, main *')].map((element) => {
            const r = element.getBoundingClientRect();
            const s = getComputedStyle(element);
            return {
                element: element.tagName.toLowerCase(),
                box: [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 10) / 10),
                look: [s.color, s.backgroundColor, s.fontFamily, s.fontSize, s.fontWeight, s.lineHeight, s.borderTopWidth, s.outlineStyle].join(' | '),
            };
        }),
    );
}

// The menu closed and open: its boxes and a picture of the window in each state.
async function readStates(engine, url) {
    const page = await engine.newPage(viewport);
    try {
        await page.goto(url);
        // Away from the menu: a hover colour would still be fading where the last page had its pointer.
        await page.mouseMove(viewport.width - 2, viewport.height - 2);
        await settle(page);
        const closed = { menu: await readMenu(page), picture: PNG.sync.read(await page.screenshot()) };
        await clickToggle(page);
        await page.waitFor(() => document.getAnimations().length > 0);
        await settle(page);
        await page.mouseMove(viewport.width - 2, viewport.height - 2);
        await settle(page);
        const open = { menu: await readMenu(page), picture: PNG.sync.read(await page.screenshot()) };
        const rootFontSize = await page.evaluate(() => getComputedStyle(document.documentElement).fontSize);
        return { closed, open, rootFontSize };
    } finally {
        await page.close();
    }
}

async function readPageContent(engine, url) {
    const page = await engine.newPage(viewport);
    try {
        await page.goto(url);
        return await readContent(page);
    } finally {
        await page.close();
    }
}

function assertSameBoxes(got, want, state) {
    const boxes = (menu) => [['toggle', menu.toggle], ...menu.items.map((item, i) => [`item ${i}`, item])];
    const wanted = new Map(boxes(want));
    for (const [name, box] of boxes(got)) {
        for (const edge of ['left', 'top', 'right', 'bottom']) {
            assert.ok(Math.abs(box[edge] - wanted.get(name)[edge]) <= slack, `${state} ${name} ${edge}: ${box[edge]} vs ${wanted.get(name)[edge]}`);
        }
    }
}

// Compares the pixels inside the items' boxes and inside the toggle's triangle (a pixel in from every
// edge, where only the menu paints); returns the share of pixels that differ by more than the tolerance.
function differingShare(got, want, menu) {
    let compared = 0;
    let differing = 0;
    const compare = (x, y) => {
        if (x < 0 || y < 0 || x >= viewport.width || y >= viewport.height) return;
        const at = (y * got.width + x) * 4;
        compared++;
        const diff = Math.max(...[0, 1, 2].map((c) => Math.abs(got.data[at + c] - want.data[at + c])));
        if (diff > pixelTolerance.channel) differing++;
    };
    const inside = (box, each) => {
        for (let y = Math.ceil(box.top) + 1; y < Math.floor(box.bottom) - 1; y++) {
            for (let x = Math.ceil(box.left) + 1; x < Math.floor(box.right) - 1; x++) each(x, y);
        }
    };
    menu.items.forEach((item) => inside(item, compare));
    const t = menu.toggle;
    const side = t.right - t.left;
    // The triangle lies in the window's corner half of the square; the nearest corner is the window's.
    const left = t.left < viewport.width / 2;
    const top = t.top < viewport.height / 2;
    inside(t, (x, y) => {
        const across = left ? x - t.left : t.right - x;
        const down = top ? y - t.top : t.bottom - y;
        if (across + down < side - 3) compare(x, y);
    });
    return { share: differing / Math.max(compared, 1), compared };
}

eachEngine((engine) => {
    describe('the snippet in pages with styles of their own', () => {
        // The accessible menu is sized in rem, so that it grows with the visitor's text size, and with a
        // page's own root font size too: Pico CSS sets 125% in a window of 1280 px and more, and the
        // menu is a quarter larger there in every engine. It is held against an empty page of the same
        // root font size.
        for (const kind of [
            { name: 'default', description: {} },
            { name: 'accessible', description: { accessible: 1 }, followsRootFontSize: true },
        ]) {
            let snippet;
            const empty = new Map();
            const reference = async (rootFontSize) => {
                const size = kind.followsRootFontSize ? rootFontSize : undefined;
                if (!empty.has(size)) {
                    const file = `empty${size ? `-${size}` : ''}`;
                    empty.set(size, await readStates(engine, writePage(snippet, file, { withContent: false, rootFontSize: size })));
                }
                return empty.get(size);
            };
            for (const framework of frameworks) {
                test(`${kind.name} menu, ${framework.name}`, async () => {
                    snippet ??= makeSnippet(`${engine.name}-${kind.name}`, kind.description);
                    const file = framework.name.replace(/\W+/g, '-').toLowerCase();
                    const states = await readStates(engine, writePage(snippet, file, { framework }));
                    const alone = await reference(states.rootFontSize);
                    for (const state of ['closed', 'open']) {
                        assertSameBoxes(states[state].menu, alone[state].menu, state);
                        const { share, compared } = differingShare(states[state].picture, alone[state].picture, alone[state].menu);
                        assert.ok(compared > 1000, `${state}: compared ${compared} pixels`);
                        assert.ok(share <= pixelTolerance.share, `${state}: ${(share * 100).toFixed(2)}% of the menu's pixels differ`);
                    }
                    const withMenu = await readPageContent(engine, writePage(snippet, file, { framework }));
                    const withoutMenu = await readPageContent(engine, writePage(snippet, `${file}-alone`, { framework, withMenu: false }));
                    assert.deepEqual(withMenu, withoutMenu, "the page's own elements");
                });
            }
        }
    });
});
