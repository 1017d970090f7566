#!/usr/bin/python3
"""Kalvera in a real browser: Debian's chromium, headless, driven over chromedriver.

The page built by scripts/web is served on 127.0.0.1; real mouse and key events play the
scenarios (.ks, the script host's language); every snap of the page, read as palette indices, must
equal the script host's snapshot after the same actions. A set saved before a reload loads back
after it. The speed figures are measured and printed: start-up against the native program's,
the page's size, the idle renderer's CPU, a window 2 redraw.

Exit status: 0 passed, 1 failed, 77 skipped (no browser or no page to test).
"""

import argparse
import gzip
import http.server
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
WIDTH, HEIGHT = 640, 480
WAIT_S = 30  # the longest any one step may take
PAGE_FILES = ['index.html', 'kalvera.js', 'kalvera.wasm', 'kalvera-data.js', 'kalvera.data']
MAX_PAGE_BYTES = 4 * 1024 * 1024
# The speed targets are reported; only far worse fails the test (a host that spins, a start-up
# gone wrong), since timings on a shared machine wander.
IDLE_CPU_TARGET, IDLE_CPU_FAILS = 2.0, 25.0  # percent of one core
STARTUP_TARGET, STARTUP_FAILS = 2.0, 6.0     # times the native program's
REDRAW_TARGET_MS = 5.0
NATIVE_RUNS = 3  # the native start-up is the median of these
SETTLE_SECONDS = 2.0  # the page is left alone this long before its idle CPU is measured
IDLE_SECONDS = 3.0

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'


class Failure(Exception):
    pass


def skip(why):
    print('SKIPPED: ' + why)
    sys.exit(SKIP)


# ---- the scenarios ----

def strip_comment(text):
    """Cuts a comment: a "#" at the start of the text or after a blank (as the script host)."""
    for i, c in enumerate(text):
        if c == '#' and (i == 0 or text[i - 1] in ' \t'):
            return text[:i].strip()
    return text.strip()


def read_scenario(path):
    """The lines of a .ks file as (number, op, rest); comments and blank lines dropped. A typed
    text may be quoted, to hold a "#"."""
    lines = []
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            op, _, rest = raw.strip().partition(' ')
            if not op or op.startswith('#'):
                continue
            rest = rest.strip()
            if op == 'type' and rest.startswith('"'):
                rest = rest[1:rest.index('"', 1)]
            else:
                rest = strip_comment(rest)
            lines.append((number, op, rest))
    return lines


# ---- palette and pictures ----

def palette():
    """The 16 screen colours after a mode set (registers through the DAC), 8 bits a level."""
    registers = [0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63]

    def level(i, high, low):
        v = ((i >> high) & 1) * 42 + ((i >> low) & 1) * 21
        return ((v & 63) * 255 + 31) // 63

    return {(level(d, 2, 5), level(d, 1, 4), level(d, 0, 3)): n
            for n, d in enumerate(registers)}


PALETTE = palette()


def indices(png_path):
    """The picture's pixels as palette indices (-1 for a colour not in the palette)."""
    raw = subprocess.run(['convert', png_path, '-alpha', 'off', '-depth', '8', 'rgb:-'],
                         check=True, capture_output=True).stdout
    size = subprocess.run(['identify', '-format', '%w %h', png_path], check=True,
                          capture_output=True, text=True).stdout.split()
    if [int(v) for v in size] != [WIDTH, HEIGHT]:
        raise Failure('%s is %sx%s, not %dx%d' % (png_path, size[0], size[1], WIDTH, HEIGHT))
    return [PALETTE.get((raw[i], raw[i + 1], raw[i + 2]), -1) for i in range(0, len(raw), 3)]


def compare(name, page_png, script_png, pointer):
    """Fails unless the two pictures hold the same palette indices, the pointer's box apart
    (the page shows the program's pointer, the script host's snapshots do not)."""
    page, script = indices(page_png), indices(script_png)
    px, py = pointer
    differ = 0
    first = None
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if abs(x - px) <= 16 and abs(y - py) <= 16:
                continue
            i = y * WIDTH + x
            if page[i] != script[i] or page[i] < 0:
                differ += 1
                if first is None:
                    first = (x, y, page[i], script[i])
    if differ:
        x, y, a, b = first
        raise Failure('%s: %d pixels differ from the script host\'s; the first at (%d, %d): '
                      'page %d, script host %d' % (name, differ, x, y, a, b))
    print('%s: the same pixels as on the script host' % name)


# ---- the server and the browser ----

def serve(directory):
    handler = lambda *a, **k: http.server.SimpleHTTPRequestHandler(*a, directory=directory, **k)
    http.server.SimpleHTTPRequestHandler.log_message = lambda *a: None
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]


def start_browser(profile, downloads):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    arguments = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--user-data-dir=' + profile, '--window-size=900,720']
    if os.geteuid() == 0:
        arguments.append('--no-sandbox')  # chromium refuses to run as root with its sandbox
    for a in arguments:
        options.add_argument(a)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                              'download.prompt_for_download': False})
    service = Service(CHROMEDRIVER)
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_script_timeout(WAIT_S)
    driver.execute_cdp_cmd('Page.setDownloadBehavior',
                           {'behavior': 'allow', 'downloadPath': downloads})
    return driver, service


def wait_until(what, condition):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.01)
    raise Failure('gave up waiting for ' + what)


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url
        self.pointer = (WIDTH // 2, HEIGHT // 2)
        # Each load's start-up to the main window, delays apart, and the part of it before the
        # program began, in ms from the page's start.
        self.startups = []

    def figures(self):
        return self.driver.execute_script(
            'return typeof Kalvera === "object" && Module.calledRun ? Kalvera.figures() : null')

    def load(self, reload=False):
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url)
        wait_until('the main window', lambda: (self.figures() or {}).get('mainWindow', -1) >= 0)
        self.settle()
        f = self.figures()
        self.startups.append((f['mainWindow'] - f['delaysBeforeMainWindow'], f['programStart']))
        return f

    def settle(self):
        """Waits until the program has taken every event sent and waits for more with nothing
        left to show."""
        def settled():
            if self.driver.execute_script('return Kalvera.exitStatus !== null'):
                return True
            f = self.figures()
            return f and f['settled'] == 1 and f['eventsReceived'] == f['eventsTaken']
        wait_until('the program to take the events and wait', settled)

    def box(self):
        return self.driver.execute_script(
            'var r = document.getElementById("screen").getBoundingClientRect();'
            'return [r.left, r.top, r.width, r.height];')

    def at(self, x, y):
        left, top, width, height = self.box()
        return int(left + (x + 0.5) * width / WIDTH), int(top + (y + 0.5) * height / HEIGHT)

    def pointer_to(self, builder, x, y):
        vx, vy = self.at(x, y)
        builder.pointer_action.move_to_location(vx, vy)
        self.pointer = (x, y)

    def act(self, op, rest):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.mouse_button import MouseButton
        args = rest.split()
        if op in ('click', 'down', 'move'):
            builder = ActionBuilder(self.driver)
            self.pointer_to(builder, int(args[0]), int(args[1]))
            button = MouseButton.RIGHT if args[2:] == ['right'] else MouseButton.LEFT
            if op in ('click', 'down'):
                builder.pointer_action.pointer_down(button)
            if op == 'click':
                builder.pointer_action.pointer_up(button)
            builder.perform()
        elif op == 'up':
            builder = ActionBuilder(self.driver)
            builder.pointer_action.pointer_up(MouseButton.LEFT)
            builder.perform()
        elif op == 'key':
            press_key(ActionChains(self.driver), rest).perform()
        elif op == 'type':
            ActionChains(self.driver).send_keys(rest).perform()
        elif op == 'wait' or op.startswith('expect-'):
            pass  # the page is let settle after every line
        else:
            raise Failure('the browser test cannot play "%s %s"' % (op, rest))
        self.settle()

    def snap(self, path):
        with open(path, 'wb') as f:
            f.write(self.driver.find_element('id', 'screen').screenshot_as_png)


def press_key(chain, name):
    from selenium.webdriver.common.keys import Keys
    named = {'return': Keys.ENTER, 'enter': Keys.ENTER, 'esc': Keys.ESCAPE, 'tab': Keys.TAB,
             'backspace': Keys.BACKSPACE, 'up': Keys.UP, 'down': Keys.DOWN, 'left': Keys.LEFT,
             'right': Keys.RIGHT, 'home': Keys.HOME, 'end': Keys.END, 'del': Keys.DELETE,
             'ins': Keys.INSERT, 'pgup': Keys.PAGE_UP, 'pgdn': Keys.PAGE_DOWN,
             'space': Keys.SPACE}
    for n in range(1, 13):
        named['f%d' % n] = getattr(Keys, 'F%d' % n)
    modifiers = {'alt': Keys.ALT, 'ctrl': Keys.CONTROL, 'shift': Keys.SHIFT}
    parts = name.split('+')
    held = [modifiers[p.lower()] for p in parts[:-1]]
    last = parts[-1]
    key = named.get(last.lower(), last.lower() if len(last) == 1 else None)
    if key is None:
        raise Failure('no key named ' + name)
    for m in held:
        chain.key_down(m)
    chain.send_keys(key)
    for m in reversed(held):
        chain.key_up(m)
    return chain


def play(page, scenario, snaps, expected_dir):
    """Plays a scenario in the page; every snap is compared with the script host's."""
    for number, op, rest in read_scenario(scenario):
        if op == 'snap':
            name = rest.split()[0]
            page.snap(os.path.join(snaps, name))
            compare(name, os.path.join(snaps, name), os.path.join(expected_dir, name),
                    page.pointer)
        else:
            page.act(op, rest)


# ---- the figures ----

# In the page: entries put straight into the program's store (path, time stamp in ms, mode,
# bytes or None for a folder), as the storage keeps them; and the paths the store holds.
STORE_ENTRIES = """
var entries = arguments[0], done = arguments[arguments.length - 1];
var t = IDBFS.dbs['/kalvera'].transaction(['FILE_DATA'], 'readwrite');
entries.forEach(function(e) {
  var value = {timestamp: new Date(e[1]), mode: e[2]};
  if (e[3]) value.contents = new Uint8Array(e[3]);
  t.objectStore('FILE_DATA').put(value, e[0]);
});
t.oncomplete = function() { done(true); };
t.onerror = function() { done(false); };
"""
STORE_KEYS = """
var done = arguments[arguments.length - 1];
var r = IDBFS.dbs['/kalvera'].transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
r.onsuccess = function() { done(r.result); };
r.onerror = function() { done(null); };
"""


def renderer_cpu_seconds(chromedriver_pid):
    """CPU seconds used so far by the renderer processes under this chromedriver."""
    children = {}
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            with open('/proc/%s/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(pid))
        except OSError:
            continue
    todo, total = [chromedriver_pid], 0.0
    while todo:
        pid = todo.pop()
        todo.extend(children.get(pid, []))
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                if b'--type=renderer' not in f.read():
                    continue
            with open('/proc/%d/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')
        except OSError:
            continue
    return total


def native_startup_ms(kalvera, work, runs):
    """The native program's start-up (SDL window under Xvfb) from its launch to its main window,
    its animation delays apart, as the page's is measured from its loading: one figure a run."""
    if not shutil.which('Xvfb'):
        raise Failure('no Xvfb: install the Debian package xvfb (scripts/setup does)')
    read, write = os.pipe()
    # -noreset: a server resets when its last client leaves; one that connects meanwhile fails.
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-noreset', '-screen', '0',
                             '1024x768x24', '-nolisten', 'tcp'], pass_fds=[write],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as f:
            display = f.readline().strip()
        env = dict(os.environ, DISPLAY=':' + display, KALVERA_STARTUP_REPORT='1')
        figures = []
        for _ in range(runs):
            launched = time.monotonic()
            program = subprocess.Popen([kalvera, '--scale', '1'], cwd=work, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                       text=True)
            try:
                line = program.stderr.readline()
                reported = time.monotonic()
            finally:
                program.kill()
                program.wait()
            found = re.search(r'start-up ([0-9.]+) ms.*\(([0-9.]+) ms of delays\)', line)
            if not found:
                raise Failure('the native program reported no start-up: ' + line.strip())
            # From its launch, as the page's from its loading: the program's own figure starts
            # once SDL has started, after the process and its libraries were loaded.
            figures.append(1000 * (reported - launched) - float(found.group(2)))
        return figures
    finally:
        xvfb.kill()
        xvfb.wait()


def page_sizes(page_dir):
    plain = packed = 0
    for name in PAGE_FILES:
        with open(os.path.join(page_dir, name), 'rb') as f:
            data = f.read()
        plain += len(data)
        packed += len(gzip.compress(data, 9))
    return plain, packed


# ---- the run ----

def copy_program(program, directory):
    """The program and its data files, as tests/ui/program_copy.sh copies them: the program
    writes kalvr.cfg and spool.tmp into its own folder, which is then this run's alone."""
    os.makedirs(directory)
    shutil.copy(program, directory)
    source = os.path.dirname(program)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if (os.path.isfile(path) and not os.access(path, os.X_OK) and
                name not in ('kalvr.cfg', 'spool.tmp')):
            shutil.copy(path, directory)
    return os.path.join(directory, os.path.basename(program))


def run_script_host(kalvera_script, scenarios, work):
    for scenario in scenarios:
        done = subprocess.run([kalvera_script, scenario], cwd=work, capture_output=True,
                              text=True, timeout=120)
        if done.returncode != 0:
            raise Failure('%s on the script host: status %d\n%s' % (
                scenario, done.returncode, done.stderr))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--page', required=True, help='the folder scripts/web builds')
    parser.add_argument('--script-host', required=True, help='kalvera-script')
    parser.add_argument('--kalvera', required=True, help='the native program, for its start-up')
    parser.add_argument('--scenarios', required=True, help='the folder of the .ks files')
    a = parser.parse_args()

    for tool, package in ((CHROMIUM, 'chromium'), (CHROMEDRIVER, 'chromium-driver')):
        if not os.access(tool, os.X_OK):
            skip('no %s: the Debian package %s is not installed' % (tool, package))
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip('no selenium: the Debian package python3-selenium is not installed')
    if not all(os.path.exists(os.path.join(a.page, f)) for f in PAGE_FILES):
        skip('no page in %s: scripts/web --build-only builds it (it needs emscripten)' % a.page)
    for tool in ('convert', 'identify'):
        if not shutil.which(tool):
            raise SystemExit('missing %s: install the Debian package imagemagick' % tool)

    work = tempfile.mkdtemp(prefix='kalvera-web-')
    keep = False
    server = driver = None
    try:
        scenario = lambda name: os.path.join(a.scenarios, name)
        expected = {name: os.path.join(work, name)
                    for name in ('page', 'files', 'print', 'redraw')}
        for d in expected.values():
            os.mkdir(d)
        script_host = copy_program(a.script_host, os.path.join(work, 'bin'))
        run_script_host(script_host, [scenario('page.ks')], expected['page'])
        run_script_host(script_host, [scenario('save.ks'), scenario('load.ks')],
                        expected['files'])
        run_script_host(script_host, [scenario('print.ks')], expected['print'])
        run_script_host(script_host, [scenario('redraw.ks')], expected['redraw'])

        server, url = serve(a.page)
        snaps = os.path.join(work, 'page-snaps')
        downloads = os.path.join(work, 'downloads')
        os.mkdir(snaps)
        os.mkdir(downloads)
        driver, service = start_browser(os.path.join(work, 'profile'), downloads)
        page = Page(driver, url)

        page.load()
        # The largest whole scale that fits: 1 in this window, 2 in one twice as large.
        if page.box()[2:] != [640, 480]:
            raise Failure('the canvas is shown at %s, not 640x480' % page.box()[2:])
        driver.set_window_size(1500, 1250)
        wait_until('the canvas at scale 2', lambda: page.box()[2:] == [1280, 960])
        driver.set_window_size(900, 720)
        wait_until('the canvas at scale 1', lambda: page.box()[2:] == [640, 480])
        print('the canvas takes the largest whole scale the window has room for')

        # The page left alone at its main window: what its renderer uses.
        time.sleep(SETTLE_SECONDS)
        waits = driver.execute_script('return Kalvera.waits')
        before, started = renderer_cpu_seconds(service.process.pid), time.monotonic()
        time.sleep(IDLE_SECONDS)
        seconds = time.monotonic() - started
        idle_cpu = 100 * (renderer_cpu_seconds(service.process.pid) - before) / seconds
        wakes = (driver.execute_script('return Kalvera.waits') - waits) / seconds

        play(page, scenario('page.ks'), snaps, expected['page'])
        text = wait_until('the closing screen', lambda: driver.execute_script(
            'var t = document.getElementById("text");'
            'return !t.hidden && document.getElementById("screen").hidden && t.textContent;'))
        if 'Thanks For Using KALVERA' not in text:
            raise Failure('the closing screen reads: ' + text)
        print('page.ks: the program ended with its closing screen')

        # A set saved, the page reloaded: the browser kept it.
        page.load(reload=True)
        play(page, scenario('save.ks'), snaps, expected['files'])
        wait_until('the files to reach the browser\'s storage', lambda: driver.execute_script(
            'var s = Kalvera.storage; return s.asked > 0 && s.done === s.asked;'))
        saved = driver.execute_script(
            'return Array.from(FS.readFile("/kalvera/Math_01.Mth"));')
        # A store an earlier page filled holds copies of the data files, dated one second after
        # the epoch: they are dropped; a file dated otherwise and a folder are kept.
        driver.execute_async_script(STORE_ENTRIES, [
            ['/kalvera/Ico.Pgr', 1000, 0o100644, [1, 2, 3]],
            ['/kalvera/notes.txt', 5000, 0o100644, [9] * 100],
            ['/kalvera/old-folder', 1000, 0o40755, None]])
        page.load(reload=True)
        if page.figures()['syncsAsked'] != 0:
            raise Failure('the program wrote into its folder before the main window: it did not '
                          'find its kalvr.cfg there')
        kept = driver.execute_script(
            'try { return Array.from(FS.readFile("/kalvera/Math_01.Mth")); }'
            'catch (e) { return null; }')
        if kept != saved or len(saved) != 3173:
            raise Failure('Math_01.Mth did not survive the reload whole')
        folder = driver.execute_script('return FS.readdir("/kalvera").sort();')
        if 'Ico.Pgr' in folder or 'notes.txt' not in folder or 'old-folder' not in folder:
            raise Failure('the folder read back holds %s' % folder)
        wait_until('the old copy to leave the storage', lambda: driver.execute_async_script(
            STORE_KEYS) == ['/kalvera/Math_01.Mth', '/kalvera/kalvr.cfg', '/kalvera/notes.txt',
                            '/kalvera/old-folder'])
        play(page, scenario('load.ks'), snaps, expected['files'])
        print('save.ks, load.ks: the set saved before the reload loaded back after it')

        # A page printed into a file arrives as a download, the script host's bytes.
        page.load(reload=True)
        play(page, scenario('print.ks'), snaps, expected['print'])
        target = os.path.join(downloads, 'page.pcl')
        with open(os.path.join(expected['print'], 'page.pcl'), 'rb') as f:
            printed = f.read()
        wait_until('the download', lambda: os.path.exists(target) and
                   os.path.getsize(target) == len(printed))
        with open(target, 'rb') as f:
            if f.read() != printed:
                raise Failure('the downloaded page.pcl differs from the script host\'s')
        print('print.ks: the page printed into a file came as a download, byte for byte')

        # Window 2 opened again over the functions typed into it: a full redraw.
        page.load(reload=True)
        play(page, scenario('redraw.ks'), snaps, expected['redraw'])
        opened = page.figures()
        if opened['lastCommandWindow'] != 2:
            raise Failure('the last command came from window %d, not 2' %
                          opened['lastCommandWindow'])

        natives = native_startup_ms(copy_program(a.kalvera, os.path.join(work, 'native')),
                                    expected['page'], NATIVE_RUNS)
        native = statistics.median(natives)
        plain, packed = page_sizes(a.page)
        listed = lambda values: ', '.join('%.1f' % v for v in values)
        print('figures:')
        print('  native start-up to the main window, delays apart: %.1f ms, the median of %s' %
              (native, listed(natives)))
        ratios = []
        # The first visit, and the median of the reloads: the page then comes from the cache.
        first, revisits = page.startups[0], page.startups[1:]
        for name, loads in (('first visit', [first]), ('visit again', revisits)):
            startup = statistics.median(s for s, _ in loads)
            ratios.append(startup / native)
            print('  start-up to the main window, delays apart, %s: %.1f ms from the page\'s '
                  'start (%s; of each the program\'s own %s): %.2fx native (target %gx)' % (
                      name, startup, listed(s for s, _ in loads),
                      listed(s - begun for s, begun in loads), startup / native, STARTUP_TARGET))
        print('  page: %d bytes, %d gzip-compressed (under %d)' % (plain, packed, MAX_PAGE_BYTES))
        print('  idle renderer CPU: %.2f %% (target %g %%), the program waking %.1f times a '
              'second' % (idle_cpu, IDLE_CPU_TARGET, wakes))
        print('  window 2 opened again: %.2f ms in all (delays apart), %.2f ms of it its own '
              'command, the redraw of its graphs (target %g ms)' % (
                  opened['lastBusy'], opened['lastCommand'], REDRAW_TARGET_MS))
        problems = []
        if plain >= MAX_PAGE_BYTES:
            problems.append('the page is %d bytes, not under %d' % (plain, MAX_PAGE_BYTES))
        if idle_cpu >= IDLE_CPU_FAILS:
            problems.append('the idle renderer uses %.2f %% CPU' % idle_cpu)
        if min(ratios) > STARTUP_FAILS:
            problems.append('the page starts %.1f times slower than the native program' %
                            min(ratios))
        if problems:
            raise Failure('; '.join(problems))
        print('passed')
        return 0
    except Failure as failure:
        keep = True
        print('FAIL: %s\n(the pictures are kept in %s)' % (failure, work))
        if driver:
            for entry in driver.get_log('browser')[-20:]:
                print('browser: ' + entry['message'])
        return 1
    finally:
        if driver:
            driver.quit()
        if server:
            server.shutdown()
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
