// The accessible menu in every engine: the keyboard, reduced motion, forced colours and print; in
// Chromium also axe-core in both states and valid markup with the option on and off.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { publish, runAxe, runHost, validateHtml } from './browser.mjs';
import { eachEngine, screenshotPath } from './engines.mjs';
import { fileURLToPath } from 'node:url';

const viewport = { width: 800, height: 600 };
const corners = [
    { name: 'top-left', position: 0 },
    { name: 'top-right', position: 1 },
    { name: 'bottom-left', position: 2 },
    { name: 'bottom-right', position: 3 },
];
// Dark items that white text and its light hover colour stand out from (4.5:1 and more).
const readable = {
    textHoverColor: '#F0F0F0',
    items: [
        { text: 'Email', icon: 'envelope', color: '#1A5276' },
        { text: 'Facebook', icon: 'facebook', color: '#6C3483' },
        { text: 'Instagram', icon: 'instagram', color: '#1E8449' },
        { text: 'Twitter', icon: 'twitter', color: '#943126' },
        { text: 'YouTube', icon: 'youtube', color: '#424949' },
    ],
};
const slack = 1;
const published = [];

function publishPage(name, description) {
    const url = publish(name, description);
    published.push(fileURLToPath(url));
    return url;
}

async function openPage(engine, url, media = {}) {
    const page = await engine.newPage({ ...viewport, ...media });
    await page.goto(url);
    return page;
}

const isChecked = (page) => page.evaluate(() => document.querySelector('nav > input').checked);

// The focused element: its tag, its item number (0-based, -1 for none) and its box.
function focused(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        const r = element.getBoundingClientRect();
        return {
            tag: element.tagName.toLowerCase(),
            item: [...document.querySelectorAll('nav > a')].indexOf(element),
            box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
            scroll: [window.scrollX, window.scrollY],
        };
    });
}

function assertInside(box, what) {
    const inside =
        box.left >= -slack && box.top >= -slack && box.right <= viewport.width + slack && box.bottom <= viewport.height + slack;
    assert.ok(inside && box.right > box.left, `${what} lies inside the window: ${JSON.stringify(box)}`);
}

// Waits until no element of the menu is moving any more.
async function settle(page) {
    await page.waitFor(() => document.getAnimations().length === 0);
}

// WCAG relative luminance contrast of two CSS rgb() colours.
function contrast(first, second) {
    const luminance = (css) => {
        const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
        const channel = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const [a, b] = [luminance(first), luminance(second)].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
}

eachEngine((engine) => {
    const chromium = engine.name === 'chromium';

    describe('the keyboard reaches everything, closed and open (and axe-core finds nothing in Chromium)', () => {
        for (const corner of corners) {
            for (const inlineSvgIcons of [0, 1]) {
                const name = `${corner.name}${inlineSvgIcons ? ' inline icons' : ''}`;
                test(name, async () => {
                    const description = { ...readable, accessible: 1, position: corner.position, inlineSvgIcons };
                    const url = publishPage(`accessible-${name.replace(' ', '-')}`, description);
                    // Once Tab has left the page, Firefox's BiDi key events cannot bring the focus back:
                    // the walk out of the closed menu has a page of its own.
                    let page = await openPage(engine, url);
                    try {
                        if (chromium) assert.deepEqual(await runAxe(page), [], 'closed');
                        await page.press('Tab');
                        const toggle = await focused(page);
                        assert.equal(toggle.tag, 'input', 'the first Tab focuses the toggle');
                        assertInside(toggle.box, 'the focused toggle');
                        assert.deepEqual(toggle.scroll, [0, 0], 'focusing the toggle scrolls nothing');
                        const ring = await page.evaluate(() => {
                            const style = getComputedStyle(document.querySelector('nav > label'));
                            return { style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor, shadow: style.boxShadow };
                        });
                        assert.equal(ring.style, 'solid', 'the toggle shows a focus ring');
                        assert.ok(ring.width >= 2, `the ring is at least 2px wide: ${ring.width}`);
                        // A white ring inside a black one: one of them stands out from any toggle and page.
                        assert.ok(contrast(ring.colour, ring.shadow) >= 9, `the two rings contrast: ${JSON.stringify(ring)}`);
                        await page.press('Tab');
                        assert.equal((await focused(page)).item, -1, 'the next Tab leaves the closed menu');
                    } finally {
                        await page.close();
                    }

                    page = await openPage(engine, url);
                    try {
                        await page.press('Tab');
                        assert.equal((await focused(page)).tag, 'input');
                        await page.press('Space');
                        assert.equal(await isChecked(page), true, 'open is checked');
                        await settle(page);
                        if (chromium) assert.deepEqual(await runAxe(page), [], 'open');
                        for (let i = 0; i < readable.items.length; i++) {
                            await page.press('Tab');
                            const link = await focused(page);
                            assert.equal(link.item, i, `Tab ${i + 1} reaches the links in list order`);
                            assertInside(link.box, `link ${i}`);
                        }
                        for (let i = 0; i < readable.items.length; i++) {
                            await page.press('Shift+Tab');
                        }
                        assert.equal((await focused(page)).tag, 'input');
                        await page.press('Space');
                        assert.equal(await isChecked(page), false, 'closed is not checked');
                        await settle(page);
                        await page.press('Tab');
                        assert.equal((await focused(page)).item, -1, 'the closed links are out of the tab order again');
                    } finally {
                        await page.close();
                    }
                });
            }
        }
    });

    if (chromium) {
        test('with the default colours only color-contrast remains, on the items check reports', async () => {
            const description = { accessible: 1 };
            const page = await openPage(engine, publishPage('accessible-default-colours', description));
            try {
                await page.click('nav > label');
                await settle(page);
                const violations = await runAxe(page);
                assert.deepEqual(violations.map((v) => v.id), ['color-contrast']);
                const axeItems = violations[0].targets.map((target) => Number(target.match(/\.icon(\d+)/)[1])).sort();
                const check = runHost(description, ['check']);
                assert.equal(check.status, 1);
                const checkItems = [...check.stdout.matchAll(/^item (\d+) .*: text colour /gm)].map((m) => Number(m[1]));
                assert.deepEqual(axeItems, checkItems);
                assert.deepEqual(checkItems, [1, 2, 3]);
                // Its items link nowhere, which check names too; their colours pass.
                const readableCheck = runHost(readable, ['check']).stdout;
                assert.doesNotMatch(readableCheck, /contrast/, 'the readable colours pass check');
            } finally {
                await page.close();
            }
        });
    }

    test('at the smallest font size every link is still a 24px target', async () => {
        const page = await openPage(engine, publishPage('accessible-6pt', { ...readable, accessible: 1, fontSize: 6, position: 1 }));
        try {
            await page.click('nav > label');
            await settle(page);
            if (chromium) assert.deepEqual(await runAxe(page), []);
            const sizes = await page.evaluate(() =>
                [...document.querySelectorAll('nav > a, nav > input')].map((e) => [e.getBoundingClientRect().width, e.getBoundingClientRect().height]),
            );
            assert.ok(sizes.every(([w, h]) => w >= 24 && h >= 24), `every control is 24 by 24 px: ${JSON.stringify(sizes)}`);
        } finally {
            await page.close();
        }
    });

    test('closed items stay visible while they slide out, then leave', async () => {
        const page = await openPage(engine, publishPage('accessible-slide', { ...readable, accessible: 1 }));
        try {
            const visibility = () => page.evaluate(() => [...document.querySelectorAll('nav > a')].map((a) => getComputedStyle(a).visibility));
            assert.deepEqual(await visibility(), Array(5).fill('hidden'));
            await page.click('nav > label');
            assert.deepEqual(await visibility(), Array(5).fill('visible'), 'back at once when opening');
            await settle(page);
            // Read as the slide out starts, however long the engine takes to answer after the click.
            await page.evaluate(() => {
                const links = [...document.querySelectorAll('nav > a')];
                const input = document.querySelector('nav > input');
                input.addEventListener('change', () => (window.closing = links.map((a) => getComputedStyle(a).visibility)), { once: true });
            });
            await page.click('nav > label');
            await page.waitFor(() => window.closing !== undefined);
            assert.deepEqual(await page.evaluate(() => window.closing), Array(5).fill('visible'), 'still shown while sliding out');
            await settle(page);
            assert.deepEqual(await visibility(), Array(5).fill('hidden'));
        } finally {
            await page.close();
        }
    });

    test('reduced motion: nothing moves, the menu opens at once', async () => {
        const page = await openPage(engine, publishPage('accessible-reduced-motion', { ...readable, accessible: 1 }), {
            reducedMotion: 'reduce',
        });
        try {
            assert.ok(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), 'the engine asks for reduced motion');
            const timings = await page.evaluate(() =>
                [...document.querySelectorAll('nav, nav *')].flatMap((element) =>
                    [null, '::before', '::after'].map((pseudo) => {
                        const style = getComputedStyle(element, pseudo);
                        return `${style.transitionDuration} ${style.transitionDelay}`;
                    }),
                ),
            );
            assert.ok(timings.every((t) => /^(0s, )*0s (0s, )*0s$/.test(t)), `no duration or delay: ${[...new Set(timings)]}`);
            await page.click('nav > label');
            const boxes = await page.evaluate(() =>
                [...document.querySelectorAll('nav > a')].map((a) => {
                    const r = a.getBoundingClientRect();
                    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
                }),
            );
            boxes.forEach((box, i) => assertInside(box, `item ${i} right after the click`));
        } finally {
            await page.close();
        }
    });

    // Where the engine cannot emulate print media, the page's print rules are applied to the screen.
    test('print leaves the menu out', async () => {
        const page = await openPage(engine, publishPage('accessible-print', { ...readable, accessible: 1 }), { media: 'print' });
        try {
            assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('nav')).display), 'none');
        } finally {
            await page.close();
        }
    });

    test('forced colours keep the triangles, the bars and the cross', { skip: !engine.emulates.forcedColors && 'no forced colours mode' }, async () => {
        for (const corner of [corners[0], corners[3]]) {
            const page = await openPage(engine, publishPage(`accessible-forced-${corner.name}`, { accessible: 1, position: corner.position }), {
                forcedColors: 'active',
            });
            try {
                const read = () =>
                    page.evaluate(() => {
                        const sides = (element, pseudo) => {
                            const style = getComputedStyle(element, pseudo);
                            return ['Top', 'Right', 'Bottom', 'Left'].map((side) => style[`border${side}Color`]);
                        };
                        const label = document.querySelector('nav > label');
                        const icon = getComputedStyle(label, '::before');
                        return {
                            canvas: getComputedStyle(document.body).backgroundColor,
                            toggle: sides(label, '::after'),
                            // Left corners end their items in ::after, right corners in ::before.
                            itemAfter: sides(document.querySelector('nav > a'), '::after'),
                            itemBefore: sides(document.querySelector('nav > a'), '::before'),
                            icon: { mask: icon.maskImage, colour: icon.backgroundColor },
                        };
                    });
                const state = await read();
                // Two sides of each square keep a colour, the other two stay transparent: a triangle.
                const triangle = (borders) => borders.filter((c) => c !== 'rgba(0, 0, 0, 0)').length === 2;
                assert.ok(triangle(state.toggle), `the toggle is a triangle: ${state.toggle}`);
                assert.ok(state.toggle.some((c) => c !== 'rgba(0, 0, 0, 0)' && contrast(c, state.canvas) >= 3), 'it stands out from the page');
                const itemEnd = corner.position === 0 ? state.itemAfter : state.itemBefore;
                assert.ok(triangle(itemEnd), `an item ends in a triangle: ${itemEnd}`);
                assert.match(state.icon.mask, /M100 85/, 'the closed toggle shows the three bars');
                assert.ok(contrast(state.icon.colour, state.toggle.find((c) => c !== 'rgba(0, 0, 0, 0)')) >= 3, 'on the triangle');
                await page.click('nav > label');
                await settle(page);
                assert.match((await read()).icon.mask, /M98 75/, 'the open toggle shows the cross');
                await page.screenshot({ path: screenshotPath(engine.name, `forced-colours-${corner.name}.png`) });
            } finally {
                await page.close();
            }
        }
    });

    if (chromium) {
        // The guide's picture of the focus ring: the closed default menu after the first Tab, twice as sharp.
        test('picture of the focus ring', async () => {
            const page = await engine.newPage({ ...viewport, deviceScaleFactor: 2 });
            try {
                await page.goto(publishPage('accessible-focus-ring', { accessible: 1 }));
                await page.press('Tab');
                await page.screenshot({ path: screenshotPath(engine.name, 'focus-ring.png'), clip: { x: 0, y: 0, width: 124, height: 124 } });
            } finally {
                await page.close();
            }
        });

        test('the published pages are valid HTML, with the option on and off', () => {
            publishPage('plain', {});
            publishPage('plain-inline-icons', { inlineSvgIcons: 1, position: 3 });
            publishPage('accessible-named', { accessible: 1, toggleLabel: 'Site "menu" & more' });
            assert.deepEqual(validateHtml(published), []);
        });
    }
});
