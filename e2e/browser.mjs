// The pieces the browser tests share: publishing a page with corvane-host and driving Debian's chromium.
import { execFileSync, spawnSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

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

// Publishes the menu described by the JSON object into outputFolder/name; returns the page's file URL.
export function publish(name, description) {
    const folder = join(outputFolder, 'pages', name);
    mkdirSync(dirname(folder), { recursive: true });
    // The test run owns the folder, which may hold a page of an earlier build.
    const page = execFileSync(hostProgram, ['--project-json', '-', '--force', 'publish', folder], {
        input: JSON.stringify(description),
        encoding: 'utf8',
    }).trim();
    return pathToFileURL(page).href;
}

export async function launchBrowser() {
    const { chromium } = await import('playwright-core');
    // The sandbox cannot start as root; as anyone else it stays on.
    const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
    return chromium.launch({ executablePath: findChromium(), args: asRoot ? ['--no-sandbox'] : [] });
}

export function screenshotPath(name) {
    const folder = join(outputFolder, 'screenshots');
    mkdirSync(folder, { recursive: true });
    return join(folder, name);
}

let axeSource;

// Runs axe-core on the page as it stands, with the WCAG 2.2 target-size rule on; returns the violations
// as { id, targets } with each node's CSS selector.
export async function runAxe(page) {
    axeSource ??= readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
        await page.addScriptTag({ content: axeSource });
    }
    return page.evaluate(async () => {
        const result = await window.axe.run(document, { rules: { 'target-size': { enabled: true } } });
        return result.violations.map((v) => ({ id: v.id, targets: v.nodes.map((node) => node.target.join(' ')) }));
    });
}

// Validates HTML files with the Nu Html Checker on the Java runtime; returns its error messages.
export function validateHtml(files) {
    const jar = require.resolve('vnu-jar/build/dist/vnu.jar');
    const run = spawnSync('java', ['-jar', jar, '--errors-only', '--format', 'json', ...files], { encoding: 'utf8' });
    if (run.error) {
        throw run.error;
    }
    const { messages } = JSON.parse(run.stderr || run.stdout || '{"messages": []}');
    return messages.map((m) => `${m.url}:${m.lastLine}: ${m.message}`);
}
