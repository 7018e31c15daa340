// The pieces the browser tests share: publishing a page with corvane-host, axe-core and the Nu Html Checker.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// Eight items whose texts do not fit their items: one long word, long phrases and a short last one, in
// greys that darken down the staircase.
export const longItems = [
    'Internationalisierungsabteilung',
    'Frequently asked questions and their answers',
    'Our shops in every town of the country',
    'Opening hours on public holidays',
    'Terms and conditions of delivery',
    'Contact the customer service team',
    'Privacy statement and cookies',
    'YouTube',
].map((text, i) => ({ text, icon: 'youtube', color: `#${(0x38 + 0x14 * i).toString(16).repeat(3)}` }));

// Where pages and screenshots go: the build tree's e2e folder.
export const outputFolder = resolve(process.env.CORVANE_E2E_OUTPUT ?? join(here, '..', 'build', 'e2e'));

const hostProgram = process.env.CORVANE_HOST ?? join(here, '..', 'build', 'host', 'corvane-host');
const require = createRequire(import.meta.url);

// Runs corvane-host with the menu described by the JSON object on standard input; returns its exit
// status and output.
export function runHost(description, args) {
    const run = spawnSync(hostProgram, ['--project-json', '-', ...args], {
        input: JSON.stringify(description),
        encoding: 'utf8',
    });
    return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

// Publishes the menu described by the JSON object into outputFolder/pages/RUN/name and returns the
// page's file URL; each run (CORVANE_E2E_RUN, one per engine) has a folder of its own, so that runs side
// by side never share a page.
export function publish(name, description) {
    const folder = join(outputFolder, 'pages', process.env.CORVANE_E2E_RUN ?? 'any', name);
    mkdirSync(dirname(folder), { recursive: true });
    // The test run owns the folder, which may hold a page of an earlier build.
    const page = execFileSync(hostProgram, ['--project-json', '-', '--force', 'publish', folder], {
        input: JSON.stringify(description),
        encoding: 'utf8',
    }).trim();
    return pathToFileURL(page).href;
}

// Clicks the menu's toggle (the checkbox's label or the popover's button) inside its triangle, where its
// icon is: the other half of its square lets clicks through to the page. page is an engine layer's page.
export async function clickToggle(page) {
    const { x, y } = await page.evaluate(() => {
        const nav = document.querySelector('nav');
        const corner = nav.getBoundingClientRect();
        const label = nav.querySelector(':scope > label, :scope > button').getBoundingClientRect();
        const left = corner.left < 1;
        const top = corner.top < 1;
        return { x: label.left + label.width * (left ? 0.25 : 0.75), y: label.top + label.height * (top ? 0.25 : 0.75) };
    });
    await page.clickAt(x, y);
}

let axeSource;

// Runs axe-core on the page as it stands, with the WCAG 2.2 target-size rule on; returns the violations
// as { id, targets } with each node's CSS selector.
export async function runAxe(page) {
    axeSource ??= readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    // An indirect eval runs the library in the page's global scope, in any engine.
    await page.evaluate((source) => {
        if (typeof window.axe !== 'object') {
            (0, eval)(source);
        }
    }, axeSource);
    return page.evaluate(async () => {
        const result = await window.axe.run(document, { rules: { 'target-size': { enabled: true } } });
        return result.violations.map((v) => ({ id: v.id, targets: v.nodes.map((node) => node.target.join(' ')) }));
    });
}

// CSS the checker's grammar does not know yet, though every engine does: the keyword that lets a
// transition keep a closing popover shown (CSS Transitions 2). Only this exact message is let through.
const newerThanTheChecker = [/^CSS: “transition”: “allow-discrete” is not a “transition” value\.$/];

// Validates HTML files with the Nu Html Checker on the Java runtime; returns its error messages.
export function validateHtml(files) {
    const jar = require.resolve('vnu-jar/build/dist/vnu.jar');
    const run = spawnSync('java', ['-jar', jar, '--errors-only', '--format', 'json', ...files], { encoding: 'utf8' });
    if (run.error) {
        throw run.error;
    }
    const { messages } = JSON.parse(run.stderr || run.stdout || '{"messages": []}');
    return messages
        .filter((m) => !newerThanTheChecker.some((pattern) => pattern.test(m.message)))
        .map((m) => `${m.url}:${m.lastLine}: ${m.message}`);
}
