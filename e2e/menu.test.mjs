// Published menus in a real browser: the slide in and out in every corner, the toggle's icon,
// and where the item icons come from.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { readFileSync } from 'node:fs';
import { launchBrowser, publish, screenshotPath } from './browser.mjs';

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

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
});

// Opens a page and records every font it requests and every slide that ends.
async function openPage(url) {
    const page = await browser.newPage({ viewport });
    const fontRequests = [];
    page.on('request', (request) => {
        if (request.resourceType() === 'font') {
            fontRequests.push(request);
        }
    });
    await page.goto(url);
    await page.evaluate(async () => {
        await document.fonts.ready;
        window.slideEnds = [];
        const nav = document.querySelector('nav');
        nav.addEventListener('transitionend', (event) => {
            if (event.propertyName !== 'transform' || event.pseudoElement) {
                return;
            }
            const items = [...nav.querySelectorAll(':scope > a')];
            window.slideEnds.push({ item: items.indexOf(event.target), at: performance.now() });
        });
    });
    return { page, fontRequests };
}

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
async function toggle(page) {
    await page.evaluate(() => {
        window.slideEnds = [];
    });
    await page.click('nav > label');
    const count = await page.locator('nav > a').count();
    await page.waitForFunction(
        (n) => window.slideEnds.filter((end) => end.item >= 0).length === n && window.slideEnds.some((end) => end.item < 0),
        count,
        { timeout: 10000 },
    );
    // Away from the menu, so that no hover colour shows in the screenshots.
    await page.mouse.move(viewport.width / 2, viewport.height / 2);
    await page.waitForTimeout(300);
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

describe('the menu slides in and out', () => {
    for (const corner of corners) {
        test(corner.name, async () => {
            const { page } = await openPage(publish(corner.name, { position: corner.position }));
            try {
                const closed = await readMenu(page);
                assert.equal(closed.items.length, 5);
                assertClosed(closed, corner);
                await page.screenshot({ path: screenshotPath(`${corner.name}-closed.png`) });

                const arrivals = await toggle(page);
                assertOpen(await readMenu(page), corner);
                assert.deepEqual(arrivals, [0, 1, 2, 3, 4], 'items arrive in list order, the last one last');
                await page.screenshot({ path: screenshotPath(`${corner.name}-open.png`) });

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
        const { page, fontRequests } = await openPage(publish('font-awesome', {}));
        try {
            const fonts = await page.evaluate(() =>
                [...document.fonts].map((face) => ({ family: face.family.replace(/"/g, ''), status: face.status })),
            );
            assert.ok(
                fonts.some((face) => face.family === 'FontAwesome' && face.status === 'loaded'),
                `FontAwesome among the loaded fonts: ${JSON.stringify(fonts)}`,
            );
            const icons = await page.$$eval('nav > a i', (elements) =>
                elements.map((i) => ({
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
            assert.ok(fontRequests.length > 0, 'the font was requested');
            for (const request of fontRequests) {
                assert.match(request.url(), /fontawesome-webfont/);
                const response = await request.response();
                assert.ok(response && response.ok(), `${request.url()} loaded`);
            }
        } finally {
            await page.close();
        }
    });

    test('inline SVG icons need no icon font', async () => {
        const { page, fontRequests } = await openPage(publish('inline-svg', { inlineSvgIcons: 1 }));
        try {
            const icons = await page.evaluate(() => ({
                svg: [...document.querySelectorAll('nav > a svg')].map((svg) => svg.querySelector('path')?.getAttribute('d') ?? ''),
                fontElements: document.querySelectorAll('nav > a i').length,
                faces: [...document.fonts].map((face) => face.family),
            }));
            assert.equal(icons.svg.length, 5, 'one svg element per item');
            assert.ok(icons.svg.every((d) => d.length > 0), 'every svg carries path data');
            assert.equal(icons.fontElements, 0);
            assert.deepEqual(
                fontRequests.map((r) => r.url()),
                [],
                'no icon font is requested',
            );
            assert.ok(!icons.faces.some((family) => /FontAwesome/.test(family)), 'no icon font face is defined');
        } finally {
            await page.close();
        }
    });
});

// One picture of the menu closed and open, side by side, for the README.
test('picture of the closed and open menu', async () => {
    const page = await browser.newPage({ viewport: { width: 832, height: 322 } });
    try {
        const image = (name) => `data:image/png;base64,${readFileSync(screenshotPath(name)).toString('base64')}`;
        // Each panel shows the window's top-left 400 by 300 pixels at their own size.
        const panel = (name) =>
            `<div style="width:400px;height:300px;overflow:hidden;border:1px solid #888"><img src="${image(name)}"></div>`;
        await page.setContent(`<body style="margin:0;padding:10px;background:#ccc;display:flex;gap:10px">
            ${panel('top-left-closed.png')}${panel('top-left-open.png')}</body>`);
        await page.waitForFunction(() => [...document.images].every((img) => img.complete));
        await page.screenshot({ path: screenshotPath('menu-closed-open.png'), fullPage: true });
    } finally {
        await page.close();
    }
});
