// Chromium: Debian's chromium driven by playwright-core over the DevTools protocol. It emulates every
// media feature the tests ask for, and its accessibility tree comes over the same protocol, written out
// as atspi_tree.py writes the AT-SPI tree of the other engines.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

// The chromium found on PATH, or null.
export function findChromium() {
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(folder, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not in this folder
            }
        }
    }
    return null;
}

export const emulates = { reducedMotion: true, forcedColors: true, print: true, deviceScaleFactor: true };
export const accessibility = 'cdp';

// Chromium's roles under the names AT-SPI gives them, as Chromium itself maps them on Linux. Roles not
// named here keep Chromium's name.
const atspiRoles = {
    navigation: 'landmark',
    main: 'landmark',
    banner: 'landmark',
    contentinfo: 'landmark',
    complementary: 'landmark',
    region: 'landmark',
    search: 'landmark',
    form: 'landmark',
    button: 'push button',
    checkbox: 'check box',
    list: 'list',
    listitem: 'list item',
    link: 'link',
    heading: 'heading',
    paragraph: 'paragraph',
    LabelText: 'label',
};
// Text runs are part of their object's text in AT-SPI, not objects of their own.
const textRoles = new Set(['StaticText', 'InlineTextBox', 'LineBreak']);
// Generic containers, which screen readers do not read out when they have no name.
const genericRoles = new Set(['generic', 'none', 'Section', 'group', 'GenericContainer']);

// The states a screen reader speaks, from the node's properties, in atspi_tree.py's order.
function spokenStates(node) {
    const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
    const states = [];
    const checked = property('checked');
    if (checked !== undefined) states.push('checkable');
    if (checked === 'true' || checked === true) states.push('checked');
    const expanded = property('expanded');
    if (expanded !== undefined) states.push('expandable');
    if (expanded === true) states.push('expanded');
    const popup = property('haspopup');
    if (popup !== undefined && popup !== 'false') states.push('has popup');
    const pressed = property('pressed');
    if (pressed === 'true' || pressed === true) states.push('pressed');
    return states;
}

// A name as Python's json.dumps quotes it: everything outside printable ASCII escaped.
function quote(text) {
    return JSON.stringify(text).replace(/[\u007f-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
}

// The page's objects below its document in reading order, each { depth, role, name, states, node },
// leaving out what atspi_tree.py leaves out: ignored nodes, text runs and unnamed generic containers,
// whose children take their place.
async function readObjects(cdp) {
    const { nodes } = await cdp('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const root = nodes.find((node) => node.role?.value === 'RootWebArea');
    const objects = [];
    const walk = (node, depth) => {
        for (const id of node.childIds ?? []) {
            const child = byId.get(id);
            if (!child) continue;
            const role = child.role?.value ?? '';
            const name = child.name?.value ?? '';
            if (textRoles.has(role)) continue;
            if (child.ignored || (genericRoles.has(role) && !name)) {
                walk(child, depth);
                continue;
            }
            objects.push({ depth, role: atspiRoles[role] ?? role, name, states: spokenStates(child), node: child });
            walk(child, depth + 1);
        }
    };
    if (root) walk(root, 0);
    return objects;
}

export async function launch() {
    const { chromium } = await import('playwright-core');
    // The sandbox cannot start as root; as anyone else it stays on.
    const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
    const browser = await chromium.launch({ executablePath: findChromium(), args: asRoot ? ['--no-sandbox'] : [] });
    // Pages opened with sameProfile share one context, as a user's tabs share a profile (and its six
    // connections per host); every other page has a context of its own.
    let profile;
    return {
        version: browser.version(),
        async newPage(options) {
            const viewport = { width: options.width, height: options.height };
            let page;
            if (options.sameProfile) {
                profile ??= await browser.newContext();
                page = await profile.newPage();
                await page.setViewportSize(viewport);
            } else {
                page = await browser.newPage({ viewport, deviceScaleFactor: options.deviceScaleFactor ?? 1 });
            }
            let session;
            const cdp = async (method, params) => {
                session ??= await page.context().newCDPSession(page);
                return session.send(method, params);
            };
            await page.emulateMedia({
                reducedMotion: options.reducedMotion ?? 'no-preference',
                forcedColors: options.forcedColors ?? 'none',
                media: options.media ?? 'screen',
            });
            return {
                goto: (url) => page.goto(url),
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                waitFor: (fn, arg, timeout) => page.waitForFunction(fn, arg, { timeout, polling: 'raf' }),
                click: (selector) => page.click(selector),
                clickAt: (x, y) => page.mouse.click(x, y),
                press: (key) => page.keyboard.press(key),
                mouseMove: (x, y) => page.mouse.move(x, y),
                mouseClick: (x, y) => page.mouse.click(x, y),
                // Chromium alone: a DevTools protocol command, for what no web interface shows.
                cdp,
                async accessibilityOutline() {
                    return (await readObjects(cdp)).map(
                        ({ depth, role, name, states }) =>
                            `${'  '.repeat(depth)}${role} ${quote(name)}${states.length > 0 ? ` [${states.join(' ')}]` : ''}`,
                    );
                },
                // The object's default action, as Chromium does it for a screen reader: a click on its element.
                async accessibilityPress(role, name) {
                    const target = (await readObjects(cdp)).find((o) => o.role === role && (name === undefined || o.name === name));
                    if (!target?.node.backendDOMNodeId) throw new Error(`no ${role} ${name === undefined ? '' : quote(name)} in the page`);
                    const { object } = await cdp('DOM.resolveNode', { backendNodeId: target.node.backendDOMNodeId });
                    await cdp('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
                },
                screenshot: (clip) => page.screenshot(clip ? { clip } : {}),
                close: () => page.close(),
            };
        },
        close: () => browser.close(),
    };
}
