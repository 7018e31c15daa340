// The pieces the browser tests share: publishing a page with corvane-host and driving Debian's chromium.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdirSync } from 'node:fs';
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

// Publishes the menu described by the JSON object into outputFolder/name; returns the page's file URL.
export function publish(name, description) {
    const folder = join(outputFolder, 'pages', name);
    mkdirSync(dirname(folder), { recursive: true });
    const page = execFileSync(hostProgram, ['--project-json', '-', 'publish', folder], {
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
