// Firefox and WebKit draw the menu as Chromium does: for the default and the accessible menu in every
// corner, closed and open, in a wide and a narrow window, with each kind of icon, every item box lies
// within a pixel of Chromium's, and the pictures differ only where text is drawn.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { writeFileSync } from 'node:fs';
import { PNG } from 'pngjs';
import { clickToggle, publish } from './browser.mjs';
import { launchEngine, screenshotPath, selectedEngines } from './engines.mjs';

const corners = ['top-left', 'top-right', 'bottom-left', 'bottom-right'];
const sizes = [
    { width: 1280, height: 800 },
    { width: 375, height: 667 },
];
const materialItems = [
    { text: 'Email', icon: 'email', color: '#C0C0C0' },
    { text: 'Home', icon: 'home', color: '#949494' },
    { text: 'Shop', icon: 'shopping cart', color: '#808080' },
    { text: 'People', icon: 'people', color: '#606060' },
    { text: 'Settings', icon: 'settings', color: '#383838' },
];
const icons = [
    { name: 'font-awesome', description: {} },
    { name: 'material', description: { iconFontName: 'Material Icons', items: materialItems } },
    { name: 'inline-svg', description: { inlineSvgIcons: 1 } },
];
// Every menu, corner and window size once; the icon kinds take turns, so each meets every corner.
const cases = [];
for (const accessible of [0, 1]) {
    for (const [c, corner] of corners.entries()) {
        for (const [s, size] of sizes.entries()) {
            const icon = icons[(c + s + accessible) % icons.length];
            cases.push({
                name: `${accessible ? 'accessible' : 'default'} ${corner} ${size.width}x${size.height} ${icon.name}`,
                description: { ...icon.description, position: c, accessible },
                size,
            });
        }
    }
}

// Pixels whose channels differ by more than this count as different (edges drawn with other coverage
// stay below it).
const channelTolerance = 48;
// Of the menu's area outside its text, the share of different pixels allowed, and the longest run of
// different pixels in one row. Measured: at most 1.04% and 22 pixels (WebKit's closed toggle: the
// antialiased diagonal, and one edge row of the three bars); Firefox 0.007% and 2. A line of page colour
// between two items is as long as an item is wide (72 px at the smallest font size), and the toggle 2 px
// off its corner made 5.5%.
const allowedShare = 0.02;
const allowedRun = 32;
// Item and toggle boxes against Chromium's.
const boxSlack = 1;

const others = selectedEngines().filter((name) => name !== 'chromium');
const engines = {};
before(async () => {
    await Promise.all(['chromium', ...others].map(async (name) => (engines[name] = await launchEngine(name))));
});
after(async () => {
    await Promise.all(Object.values(engines).map((engine) => engine.close()));
});

// The menu's boxes, its area (items with their triangle ends and the toggle, within the window) and
// the boxes of its text, each inflated by two pixels for the antialiased edge.
function readLayout() {
    const nav = document.querySelector('nav');
    const plain = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
    // The checkbox menu's links and label, or the accessible menu's list links and button.
    const items = [...nav.querySelectorAll(':scope > a, :scope > ul > li > a')];
    const label = nav.querySelector(':scope > label, :scope > button');
    const em = parseFloat(getComputedStyle(items[0] ?? label).fontSize);
    const right = getComputedStyle(nav).right === '0px';
    const area = [...items, label].map((element) => {
        const r = plain(element.getBoundingClientRect());
        // The triangle end stands 2.4em beside the item, away from the window's side.
        if (element !== label) {
            if (right) r.left -= 2.4 * em;
            else r.right += 2.4 * em;
        }
        return r;
    });
    const text = items.map((a) => {
        const r = plain(a.querySelector(':scope > span').getBoundingClientRect());
        return { left: r.left - 2, top: r.top - 2, right: r.right + 2, bottom: r.bottom + 2 };
    });
    return {
        boxes: [...items, label].map((element) => plain(element.getBoundingClientRect())),
        area,
        text,
    };
}

async function picture(engine, url, size, open, name) {
    const page = await engine.newPage(size);
    try {
        await page.goto(url);
        // The sample page's own text is no part of the menu.
        await page.evaluate(() => {
            document.querySelector('main').style.visibility = 'hidden';
        });
        if (open) {
            // The accessible menu's button is a triangle whose middle lies on its edge: its list is shown
            // directly.
            if (await page.evaluate(() => document.querySelector('nav > ul') !== null)) {
                await page.evaluate(() => document.querySelector('nav > ul').showPopover());
            } else {
                await clickToggle(page);
            }
            await page.mouseMove(size.width / 2, size.height - 2);
            await page.waitFor(
                () =>
                    document.getAnimations().length === 0 &&
                    [...document.querySelectorAll('nav a')].every((a) => getComputedStyle(a).transform === 'none' || /matrix\(1, 0, 0, 1, 0, 0\)/.test(getComputedStyle(a).transform)),
            );
        }
        const layout = await page.evaluate(readLayout);
        const png = await page.screenshot({ path: screenshotPath(engine.name, `compare-${name}.png`) });
        return { layout, image: PNG.sync.read(png) };
    } finally {
        await page.close();
    }
}

// Compares two screenshots over the menu's area outside its text.
function difference(reference, other, layout) {
    const { width, height } = reference.image;
    const inside = (boxes, x, y) => boxes.some((b) => x + 0.5 >= b.left && x + 0.5 <= b.right && y + 0.5 >= b.top && y + 0.5 <= b.bottom);
    const diff = new PNG({ width, height });
    let counted = 0;
    let different = 0;
    let longestRun = 0;
    for (let y = 0; y < height; y++) {
        let run = 0;
        for (let x = 0; x < width; x++) {
            const at = (y * width + x) * 4;
            if (!inside(layout.area, x, y) || inside(layout.text, x, y)) {
                run = 0;
                continue;
            }
            counted++;
            const a = reference.image.data;
            const b = other.image.data;
            const delta = Math.max(Math.abs(a[at] - b[at]), Math.abs(a[at + 1] - b[at + 1]), Math.abs(a[at + 2] - b[at + 2]));
            if (delta > channelTolerance) {
                different++;
                run++;
                longestRun = Math.max(longestRun, run);
                diff.data.set([255, 0, 0, 255], at);
            } else {
                run = 0;
                diff.data.set([a[at], a[at + 1], a[at + 2], 64], at);
            }
        }
    }
    return { share: counted ? different / counted : 0, longestRun, diff };
}

describe('Firefox and WebKit draw the menu as Chromium does', () => {
    for (const { name, description, size } of cases) {
        test(name, async () => {
            const url = publish(name.replaceAll(' ', '-'), description);
            // Every finding of both states, so that one failure shows them all.
            const findings = [];
            const check = (ok, message) => ok || findings.push(message);
            for (const open of [false, true]) {
                const state = `${name.replaceAll(' ', '-')}-${open ? 'open' : 'closed'}`;
                // Every engine's picture ends before the test does, whether or not another's failed: a page
                // still at work would meet the next test's page in the same browser window.
                const settled = await Promise.allSettled(
                    ['chromium', ...others].map((engine) => picture(engines[engine], url, size, open, state)),
                );
                const failed = settled.find((result) => result.status === 'rejected');
                if (failed) throw failed.reason;
                const [reference, ...rest] = settled.map((result) => result.value);
                rest.forEach((other, i) => {
                    const engine = others[i];
                    const what = `${engine}, ${open ? 'open' : 'closed'}`;
                    const { width, height } = other.image;
                    if (width !== reference.image.width || height !== reference.image.height) {
                        findings.push(`${what}: a ${width}x${height} screenshot`);
                        return;
                    }
                    reference.layout.boxes.forEach((box, b) => {
                        const theirs = other.layout.boxes[b];
                        const off = Math.max(...['left', 'top', 'right', 'bottom'].map((side) => Math.abs(box[side] - theirs[side])));
                        check(off <= boxSlack, `${what}: box ${b} ${JSON.stringify(theirs)} against Chromium's ${JSON.stringify(box)}`);
                    });
                    const { share, longestRun, diff } = difference(reference, other, reference.layout);
                    writeFileSync(screenshotPath(engine, `compare-${state}-diff.png`), PNG.sync.write(diff));
                    console.log(`# ${what} ${name}: ${(share * 100).toFixed(3)}% different, longest run ${longestRun}`);
                    check(share <= allowedShare, `${what}: ${(share * 100).toFixed(2)}% of the menu's pixels differ`);
                    check(longestRun <= allowedRun, `${what}: a run of ${longestRun} different pixels in a row`);
                });
            }
            assert.deepEqual(findings, []);
        });
    }
});
