// Published menus in every engine: the slide in and out in every corner, the toggle's icon, where the
// item icons come from, and every open link inside the window and reachable.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { clickToggle, longItems, outputFolder, publish } from './browser.mjs';
import { eachEngine, screenshotPath } from './engines.mjs';
import { join } from 'node:path';
import { PNG } from 'pngjs';

const viewport = { width: 800, height: 600 };
const corners = [
    { name: 'top-left', position: 0, left: true, top: true },
    { name: 'top-right', position: 1, left: false, top: true },
    { name: 'bottom-left', position: 2, left: true, top: false },
    { name: 'bottom-right', position: 3, left: false, top: false },
];
// Layout is in fractional pixels; a pixel of slack covers rounding.
const slack = 1;
// The path data that starts each toggle icon.
const barsPath = 'M100 85';
const crossPath = 'M98 75';

// The menu as laid out now.
function readMenu(page) {
    return page.evaluate(() => {
        const nav = document.querySelector('nav');
        const box = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
        };
        const items = [...nav.querySelectorAll(':scope > a')];
        const label = nav.querySelector(':scope > label');
        return {
            items: items.map(box),
            itemFontSize: parseFloat(getComputedStyle(items[0]).fontSize),
            toggle: box(label),
            toggleIcon: getComputedStyle(label, '::before').backgroundImage,
            width: document.documentElement.clientWidth,
            height: document.documentElement.clientHeight,
        };
    });
}

// Clicks the toggle and waits until every item and the toggle have finished moving; returns the items
// in the order their slides ended.
async function toggle(page, size = viewport) {
    await page.evaluate(() => {
        const nav = document.querySelector('nav');
        if (window.slideEnds === undefined) {
            nav.addEventListener('transitionend', (event) => {
                if (event.propertyName !== 'transform' || event.pseudoElement) {
                    return;
                }
                const items = [...nav.querySelectorAll(':scope > a')];
                window.slideEnds.push({ item: items.indexOf(event.target), at: performance.now() });
            });
        }
        window.slideEnds = [];
    });
    await clickToggle(page);
    await page.waitFor(() => {
        const count = document.querySelectorAll('nav > a').length;
        return window.slideEnds.filter((end) => end.item >= 0).length === count && window.slideEnds.some((end) => end.item < 0);
    });
    // Away from the menu, so that no hover colour shows in the screenshots.
    await page.mouseMove(size.width / 2, size.height / 2);
    await page.waitFor(() => document.getAnimations().length === 0);
    const ends = await page.evaluate(() => window.slideEnds.filter((end) => end.item >= 0));
    return ends.sort((a, b) => a.at - b.at).map((end) => end.item);
}

function assertClosed(menu, corner) {
    menu.items.forEach((item, i) => {
        const outside =
            item.right <= slack || item.left >= menu.width - slack || item.bottom <= slack || item.top >= menu.height - slack;
        assert.ok(outside, `item ${i} is outside the window while closed: ${JSON.stringify(item)}`);
    });
    const t = menu.toggle;
    assert.ok(Math.abs(corner.left ? t.left : menu.width - t.right) <= slack, `toggle at the side: ${JSON.stringify(t)}`);
    assert.ok(Math.abs(corner.top ? t.top : menu.height - t.bottom) <= slack, `toggle at the edge: ${JSON.stringify(t)}`);
    assert.ok(menu.toggleIcon.includes(barsPath), 'the closed toggle shows the three bars');
}

function assertOpen(menu, corner) {
    const step = 2.4 * menu.itemFontSize;
    menu.items.forEach((item, i) => {
        const inside = item.left >= -slack && item.top >= -slack && item.right <= menu.width + slack && item.bottom <= menu.height + slack;
        assert.ok(inside, `item ${i} is inside the window while open: ${JSON.stringify(item)}`);
        const edge = corner.left ? item.left : menu.width - item.right;
        assert.ok(Math.abs(edge) <= slack, `item ${i} starts at the window's side`);
        if (i > 0) {
            const above = menu.items[i - 1];
            assert.ok(Math.abs(item.top - above.bottom) <= slack, `item ${i} sits right below item ${i - 1}`);
            // Widest at the top for the top corners, at the bottom for the bottom corners.
            const growth = corner.top ? above.width - item.width : item.width - above.width;
            assert.ok(Math.abs(growth - step) <= slack, `items ${i - 1} and ${i} differ by 2.4em: ${growth} vs ${step}`);
        }
    });
    assert.ok(menu.toggleIcon.includes(crossPath), 'the open toggle shows the cross');
}

// Every link of the open menu lies inside the window, is the element found at its centre (or holds
// it), and the links stand in list order from top to bottom.
async function assertLinksReachable(page) {
    const links = await page.evaluate(() =>
        [...document.querySelectorAll('nav > a')].map((a) => {
            const r = a.getBoundingClientRect();
            const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            return {
                box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
                hit: hit === a || a.contains(hit),
                hitWhat: hit ? `${hit.tagName.toLowerCase()}.${hit.className}` : 'nothing',
                window: [document.documentElement.clientWidth, document.documentElement.clientHeight],
            };
        }),
    );
    links.forEach((link, i) => {
        const [width, height] = link.window;
        const { box } = link;
        const inside = box.left >= -slack && box.top >= -slack && box.right <= width + slack && box.bottom <= height + slack;
        assert.ok(inside, `link ${i} lies inside the ${width}x${height} window: ${JSON.stringify(box)}`);
        assert.ok(link.hit, `link ${i} is found at its centre, not ${link.hitWhat}`);
        if (i > 0) {
            assert.ok(box.top >= links[i - 1].box.bottom - slack, `link ${i} stands below link ${i - 1}`);
        }
    });
}

// The open menu's box: the toggle and the items, without the triangle ends.
function navBox() {
    const boxes = [...document.querySelectorAll('nav > a, nav > label')].map((e) => e.getBoundingClientRect());
    return { top: Math.min(...boxes.map((b) => b.top)), bottom: Math.max(...boxes.map((b) => b.bottom)) };
}

// The rows where the page's own colour shows through the open menu, in the column of pixels along the
// window's side, which every item and the toggle cover (but for the toggle triangle's tip).
function pageRows(image, box, corner) {
    const x = corner.left ? 2 : image.width - 3;
    const rows = [];
    for (let y = Math.ceil(box.top) + 6; y < Math.floor(box.bottom) - 6; y++) {
        const at = (y * image.width + x) * 4;
        if (image.data[at] === 0xf4 && image.data[at + 1] === 0xf4 && image.data[at + 2] === 0xf4) rows.push(y);
    }
    return rows;
}

eachEngine((engine) => {
    describe('the menu slides in and out', () => {
        for (const corner of corners) {
            test(corner.name, async () => {
                const page = await engine.openPage(publish(corner.name, { position: corner.position }), viewport);
                try {
                    const closed = await readMenu(page);
                    assert.equal(closed.items.length, 5);
                    assertClosed(closed, corner);
                    await page.screenshot({ path: screenshotPath(engine.name, `${corner.name}-closed.png`) });

                    const arrivals = await toggle(page);
                    assertOpen(await readMenu(page), corner);
                    await assertLinksReachable(page);
                    assert.deepEqual(arrivals, [0, 1, 2, 3, 4], 'items arrive in list order, the last one last');
                    await page.screenshot({ path: screenshotPath(engine.name, `${corner.name}-open.png`) });

                    const departures = await toggle(page);
                    assertClosed(await readMenu(page), corner);
                    assert.deepEqual(departures, [4, 3, 2, 1, 0], 'the last item leaves first');
                } finally {
                    await page.close();
                }
            });
        }
    });

    describe('item icons', () => {
        test('Font Awesome icons are drawn with the loaded Font Awesome font', async () => {
            const page = await engine.openPage(publish('font-awesome', {}), viewport);
            try {
                const fonts = await page.evaluate(() =>
                    [...document.fonts].map((face) => ({ family: face.family.replace(/"/g, ''), status: face.status })),
                );
                assert.ok(
                    fonts.some((face) => face.family === 'FontAwesome' && face.status === 'loaded'),
                    `FontAwesome among the loaded fonts: ${JSON.stringify(fonts)}`,
                );
                const icons = await page.evaluate(() =>
                    [...document.querySelectorAll('nav > a i')].map((i) => ({
                        family: getComputedStyle(i).fontFamily,
                        glyph: getComputedStyle(i, '::before').content,
                        width: i.getBoundingClientRect().width,
                    })),
                );
                assert.equal(icons.length, 5);
                for (const icon of icons) {
                    assert.match(icon.family, /FontAwesome/);
                    assert.ok(icon.glyph !== 'none' && icon.glyph.length > 2, `a glyph in ::before: ${icon.glyph}`);
                    assert.ok(icon.width > 0);
                }
            } finally {
                await page.close();
            }
        });

        test('inline SVG icons need no icon font', async () => {
            const page = await engine.openPage(publish('inline-svg', { inlineSvgIcons: 1 }), viewport);
            try {
                const icons = await page.evaluate(() => ({
                    svg: [...document.querySelectorAll('nav > a svg')].map((svg) => svg.querySelector('path')?.getAttribute('d') ?? ''),
                    fontElements: document.querySelectorAll('nav > a i').length,
                    faces: [...document.fonts].map((face) => `${face.family} ${face.status}`),
                }));
                assert.equal(icons.svg.length, 5, 'one svg element per item');
                assert.ok(icons.svg.every((d) => d.length > 0), 'every svg carries path data');
                assert.equal(icons.fontElements, 0);
                assert.ok(!icons.faces.some((face) => /FontAwesome/.test(face)), `no icon font face is defined: ${icons.faces}`);
            } finally {
                await page.close();
            }
        });
    });

    // Texts that do not fit their items, and more items than a narrow window is wide for: every item
    // keeps its 2.4em and its text, the toggle its corner, and every link can be reached.
    describe('long texts and narrow windows keep the staircase', () => {
        const narrow = { width: 375, height: 667 };
        const cases = [
            ...corners.map((corner) => ({ name: `eight long items, ${corner.name}, 375x667`, corner, size: narrow, items: longItems })),
            { name: 'bold default items, top-left, 1280x800', corner: corners[0], size: { width: 1280, height: 800 }, fontStyle: 2 },
        ];
        // The accessible menu's long texts are tested with its popover list (accessible.test.mjs).
        for (const { name, corner, size, items, fontStyle } of cases) {
            test(name, async () => {
                const description = { position: corner.position, ...(items && { items }), ...(fontStyle && { fontStyle }) };
                const page = await engine.openPage(publish(`long-${name.replace(/\W+/g, '-')}`, description), size);
                try {
                    assertClosed(await readMenu(page), corner);
                    await toggle(page, size);
                    const menu = await readMenu(page);
                    const step = 2.4 * menu.itemFontSize;
                    menu.items.forEach((item, i) => {
                        assert.ok(Math.abs(item.bottom - item.top - step) <= slack, `item ${i} is 2.4em tall: ${JSON.stringify(item)}`);
                        if (i > 0) assert.ok(Math.abs(item.top - menu.items[i - 1].bottom) <= slack, `item ${i} sits right below item ${i - 1}`);
                    });
                    await assertLinksReachable(page);
                    const spill = await page.evaluate(() =>
                        [...document.querySelectorAll('nav > a')].flatMap((a, i) => {
                            const item = a.getBoundingClientRect();
                            const text = a.querySelector(':scope > span').getBoundingClientRect();
                            const inside = text.left >= item.left && text.right <= item.right && text.top >= item.top && text.bottom <= item.bottom;
                            return inside ? [] : [`item ${i}: text ${text.left}..${text.right} in ${item.left}..${item.right}`];
                        }),
                    );
                    assert.deepEqual(spill, [], 'every text stays inside its item');
                    const png = await page.screenshot({ path: screenshotPath(engine.name, `long-${name.replace(/\W+/g, '-')}.png`) });
                    assert.deepEqual(pageRows(PNG.sync.read(png), await page.evaluate(navBox), corner), [], 'no row of page between items');
                } finally {
                    await page.close();
                }
            });
        }
    });

    // More items than the window is tall for: the open menu keeps its toggle inside the window, right
    // after the items it shows, and every other item scrolls into view above it (below it in the bottom
    // corners), whole and not under the toggle.
    describe('the open menu fits the window', () => {
        const manyItems = (count) =>
            Array.from({ length: count }, (_, i) => ({ text: `Item ${i + 1}`, icon: 'envelope', color: i % 2 ? '#404040' : '#606060' }));
        const cases = [
            { name: 'ten items, top-left, 667x375', corner: corners[0], size: { width: 667, height: 375 }, count: 10 },
            { name: 'forty items, bottom-right, 1280x800', corner: corners[3], size: { width: 1280, height: 800 }, count: 40 },
            { name: 'twelve items at 24 pt, top-right, 320x480', corner: corners[1], size: { width: 320, height: 480 }, count: 12, fontSize: 24 },
            { name: 'ten items, bottom-left, 320x200', corner: corners[2], size: { width: 320, height: 200 }, count: 10 },
        ];
        for (const { name, corner, size, count, fontSize } of cases) {
            test(name, async () => {
                const description = { position: corner.position, items: manyItems(count), ...(fontSize && { fontSize }) };
                const page = await engine.openPage(publish(`fit-${name.replace(/\W+/g, '-')}`, description), size);
                try {
                    await toggle(page, size);
                    const shown = await page.evaluate(
                        (height) => [...document.querySelectorAll('nav > a')].filter((a) => a.getBoundingClientRect().bottom <= height + 1).length,
                        size.height,
                    );
                    assert.ok(shown >= 1 && shown < count, `the window shows some of the items at first: ${shown}`);
                    // Each link in turn scrolled into view as the keyboard's focus would: inside the window,
                    // found at its centre, and clear of the toggle.
                    const links = await page.evaluate(() => {
                        const box = (e) => {
                            const r = e.getBoundingClientRect();
                            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
                        };
                        const toggle = document.querySelector('nav > label');
                        return [...document.querySelectorAll('nav > a')].map((a) => {
                            a.scrollIntoView({ block: 'nearest' });
                            const r = a.getBoundingClientRect();
                            const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                            return { box: box(a), toggle: box(toggle), hit: hit === a || a.contains(hit), hitWhat: hit ? hit.className : 'nothing' };
                        });
                    });
                    assert.equal(links.length, count);
                    links.forEach(({ box, toggle: t, hit, hitWhat }, i) => {
                        const inside = (b) => b.left >= -slack && b.top >= -slack && b.right <= size.width + slack && b.bottom <= size.height + slack;
                        assert.ok(inside(t), `the toggle lies inside the window: ${JSON.stringify(t)}`);
                        assert.ok(inside(box), `link ${i} scrolls into the window: ${JSON.stringify(box)}`);
                        const clear = corner.top ? box.bottom <= t.top + slack : box.top >= t.bottom - slack;
                        assert.ok(clear, `link ${i} is clear of the toggle: ${JSON.stringify(box)}, toggle ${JSON.stringify(t)}`);
                        assert.ok(hit, `link ${i} is found at its centre, not ${hitWhat}`);
                    });
                    await page.screenshot({ path: screenshotPath(engine.name, `fit-${name.replace(/\W+/g, '-')}.png`) });
                    await toggle(page, size);
                    assertClosed(await readMenu(page), corner);
                } finally {
                    await page.close();
                }
            });
        }
    });

    // The keyboard: Tab stops on the check box, whose focus shows as a ring on the toggle; while the menu
    // is closed Tab passes its hidden links by, Space opens it and Tab then reaches the links in order.
    describe('the keyboard opens the menu and reaches its links', () => {
        for (const corner of [corners[0], corners[3]]) {
            test(corner.name, async () => {
                const page = await engine.openPage(publish(`keyboard-${corner.name}`, { position: corner.position }), viewport);
                const focused = () =>
                    page.evaluate(() => {
                        const nav = document.querySelector('nav');
                        const active = document.activeElement;
                        const label = nav.querySelector(':scope > label');
                        const style = getComputedStyle(label);
                        const r = active.getBoundingClientRect();
                        return {
                            what: active.type === 'checkbox' ? 'checkbox' : active.tagName.toLowerCase(),
                            item: [...nav.querySelectorAll(':scope > a')].indexOf(active),
                            box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
                            ring: { style: style.outlineStyle, width: parseFloat(style.outlineWidth), offset: parseFloat(style.outlineOffset) },
                            toggle: label.getBoundingClientRect().toJSON(),
                            scroll: [nav.scrollLeft, nav.scrollTop, window.scrollX, window.scrollY],
                        };
                    });
                try {
                    // Something to focus after the menu, so that Tab stays in the page.
                    await page.evaluate(() => document.body.append(Object.assign(document.createElement('button'), { textContent: 'After' })));
                    await page.press('Tab');
                    const checkbox = await focused();
                    assert.equal(checkbox.what, 'checkbox', 'the first Tab focuses the check box');
                    assert.equal(checkbox.ring.style, 'solid', 'the toggle shows the check box focus');
                    assert.ok(checkbox.ring.width >= 2 && checkbox.ring.offset <= -checkbox.ring.width, `a ring inside the toggle: ${JSON.stringify(checkbox.ring)}`);
                    const t = checkbox.toggle;
                    assert.ok(t.left >= -slack && t.top >= -slack && t.right <= viewport.width + slack && t.bottom <= viewport.height + slack, `the ringed toggle lies inside the window: ${JSON.stringify(t)}`);
                    await page.press('Tab');
                    assert.equal((await focused()).what, 'button', 'Tab passes the closed menu\'s links by');
                    await page.press('Shift+Tab');
                    assert.equal((await focused()).what, 'checkbox', 'Shift+Tab goes back to the check box');

                    await page.press('Space');
                    await page.waitFor(() => !document.querySelector('nav > input').checked);
                    await page.waitFor(() => document.getAnimations().length === 0);
                    for (let i = 0; i < 5; i++) {
                        await page.press('Tab');
                        const link = await focused();
                        assert.equal(link.item, i, `Tab ${i + 1} reaches the links in list order`);
                        const b = link.box;
                        assert.ok(b.left >= -slack && b.top >= -slack && b.right <= viewport.width + slack && b.bottom <= viewport.height + slack, `link ${i} lies inside the window: ${JSON.stringify(b)}`);
                        assert.deepEqual(link.scroll, [0, 0, 0, 0], 'focus scrolls nothing');
                    }
                } finally {
                    await page.close();
                }
            });
        }
    });

    // A visitor who asks for reduced motion gets the menu open and closed at once, and print leaves the
    // menu out, as the accessible menu does.
    describe('reduced motion and print', () => {
        test('reduced motion: the menu opens and closes at once', async () => {
            const page = await engine.openPage(publish('reduced-motion', {}), { ...viewport, reducedMotion: 'reduce' });
            try {
                const still = () =>
                    page.evaluate(() =>
                        [...document.querySelectorAll('nav > a, nav > label')].every((e) =>
                            getComputedStyle(e).transitionDuration.split(',').every((d) => parseFloat(d) === 0),
                        ),
                    );
                assert.ok(await still(), 'nothing of the menu transitions');
                await clickToggle(page);
                await page.waitFor(() => !document.querySelector('nav > input').checked);
                assertOpen(await readMenu(page), corners[0]);
                await clickToggle(page);
                await page.waitFor(() => document.querySelector('nav > input').checked);
                assertClosed(await readMenu(page), corners[0]);
            } finally {
                await page.close();
            }
        });

        test('print shows none of the menu', async () => {
            const page = await engine.openPage(publish('print', {}), { ...viewport, media: 'print' });
            try {
                const shown = await page.evaluate(() =>
                    [...document.querySelectorAll('nav, nav > a, nav > label')].filter((e) => e.getClientRects().length > 0).length,
                );
                assert.equal(shown, 0, 'no part of the menu is laid out on paper');
            } finally {
                await page.close();
            }
        });
    });

    // A family named after a generic one is still that family: the page gets the name quoted, and the
    // generic fallback after it.
    test('a font whose name begins with a generic keyword keeps its declaration', async () => {
        for (const fontName of ['Serif Display', 'Cursive Standard', 'Monospace Typewriter']) {
            const page = await engine.openPage(publish(`font-${fontName.replace(/\W+/g, '-')}`, { fontName }), viewport);
            try {
                const family = await page.evaluate(() => getComputedStyle(document.querySelector('nav')).fontFamily);
                assert.equal(family.replace(/'/g, '"'), `"${fontName}", sans-serif`, fontName);
            } finally {
                await page.close();
            }
        }
    });

    // A text too long for its item keeps its beginning and ends in the ellipsis, each in its own
    // direction: a right-to-left text is cut on the left.
    test('a long text keeps its beginning, in either direction', async () => {
        const texts = ['اتصل بنا عبر البريد الإلكتروني أو الهاتف في أي وقت من أيام الأسبوع', 'Frequently asked questions and their answers'];
        const items = texts.map((text) => ({ text, icon: 'envelope', color: '#404040' }));
        const size = { width: 375, height: 667 };
        const page = await engine.openPage(publish('long-both-directions', { items }), size);
        try {
            await toggle(page, size);
            const cut = await page.evaluate(() =>
                [...document.querySelectorAll('nav > a')].map((a) => {
                    const shown = a.querySelector(':scope > span').getBoundingClientRect();
                    const text = a.querySelector('.label').firstChild;
                    const character = (at) => {
                        const range = document.createRange();
                        range.setStart(text, at);
                        range.setEnd(text, at + 1);
                        const r = range.getBoundingClientRect();
                        return r.left >= shown.left - 1 && r.right <= shown.right + 1;
                    };
                    // Engines differ in where they place the characters hidden behind an ellipsis, but not
                    // in where the first one shows.
                    const boxes = [a.querySelector(':scope > span'), a.querySelector('.label')];
                    return { first: character(0), cut: boxes.some((box) => box.scrollWidth > box.clientWidth + 1) };
                }),
            );
            assert.deepEqual(cut, [{ first: true, cut: true }, { first: true, cut: true }], 'the beginning shows and the end is cut');
        } finally {
            await page.close();
        }
    });

    // One picture of the menu closed and open, side by side, for the README (Chromium's).
    if (engine.name === 'chromium') {
        test('picture of the closed and open menu', async () => {
            const image = (name) => `data:image/png;base64,${readFileSync(screenshotPath(engine.name, name)).toString('base64')}`;
            // Each panel shows the window's top-left 400 by 300 pixels at their own size.
            const panel = (name) =>
                `<div style="width:400px;height:300px;overflow:hidden;border:1px solid #888"><img src="${image(name)}"></div>`;
            const file = join(outputFolder, 'menu-closed-open.html');
            writeFileSync(
                file,
                `<!DOCTYPE html><body style="margin:0;padding:10px;background:#ccc;display:flex;gap:10px">
                ${panel('top-left-closed.png')}${panel('top-left-open.png')}</body>`,
            );
            const page = await engine.newPage({ width: 832, height: 322 });
            try {
                await page.goto(pathToFileURL(file).href);
                await page.waitFor(() => [...document.images].every((img) => img.complete));
                await page.screenshot({ path: screenshotPath(engine.name, 'menu-closed-open.png') });
            } finally {
                await page.close();
            }
        });
    }
});
