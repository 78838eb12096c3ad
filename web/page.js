// The page around the game: reads the query into the program's arguments, shows the download's
// progress, says clearly what is missing when the game cannot run, and passes the page's own
// events (hidden, full screen) to the game. It also makes the page an installable app: the
// manifest in the page's language, the offline copy (sw.js), the notice of a new version and the
// install button where the browser offers its prompt.
'use strict';

(function () {
  const query = new URLSearchParams(window.location.search);

  function pageLanguage() {
    const asked = query.get('lang');
    if (asked === 'kr' || asked === 'en') return asked;
    const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
    return /^ko\b/i.test(languages[0] || '') ? 'kr' : 'en';
  }
  const lang = pageLanguage();
  document.documentElement.lang = lang === 'kr' ? 'ko' : 'en';

  const TEXTS = {
    en: {
      loading: 'Loading…',
      downloading: (got, total) => `Downloading ${Math.round(got / 1048576 * 10) / 10} of ${Math.round(total / 1048576 * 10) / 10} MB`,
      starting: 'Starting…',
      rotate: 'Turn your device sideways to play.',
      fullscreen: 'Full screen',
      install: 'Install',
      update: 'A new version of Deep Run is ready.',
      restart: 'Restart',
      noWasm: 'This browser cannot run Deep Run: it has no WebAssembly.\nPlease use a current Chrome, Firefox, Safari or Edge.',
      noWebgl: 'This browser cannot draw Deep Run: WebGL is turned off or not available.\nTurn on hardware acceleration, or try another browser.',
      failed: 'Deep Run could not be downloaded.\nCheck the connection and reload the page.',
      crashed: 'Deep Run stopped because of an error.\nReload the page to play again; your coins are kept.',
      ended: 'Deep Run has ended.\nReload the page to play again; your coins are kept.',
    },
    kr: {
      loading: '불러오는 중…',
      downloading: (got, total) => `${Math.round(total / 1048576 * 10) / 10}MB 중 ${Math.round(got / 1048576 * 10) / 10}MB 받는 중`,
      starting: '시작하는 중…',
      rotate: '기기를 가로로 돌려 주세요.',
      fullscreen: '전체 화면',
      install: '설치',
      update: 'Deep Run 새 버전이 준비되었습니다.',
      restart: '다시 시작',
      noWasm: '이 브라우저에서는 Deep Run을 실행할 수 없습니다 (WebAssembly 없음).\n최신 Chrome, Firefox, Safari 또는 Edge를 사용해 주세요.',
      noWebgl: '이 브라우저에서는 Deep Run을 그릴 수 없습니다 (WebGL 꺼짐 또는 없음).\n하드웨어 가속을 켜거나 다른 브라우저를 사용해 주세요.',
      failed: 'Deep Run을 받지 못했습니다.\n연결을 확인하고 페이지를 새로 고쳐 주세요.',
      crashed: '오류로 Deep Run이 멈췄습니다.\n페이지를 새로 고치면 다시 할 수 있습니다. 코인은 그대로입니다.',
      ended: 'Deep Run을 종료했습니다.\n페이지를 새로 고치면 다시 할 수 있습니다. 코인은 그대로입니다.',
    },
  };
  const T = TEXTS[lang];

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const fullscreen = document.getElementById('fullscreen');
  const manifest = document.getElementById('manifest');
  if (manifest && lang === 'kr') manifest.href = 'manifest-kr.webmanifest';
  const displayMode = (mode) => window.matchMedia && window.matchMedia(`(display-mode: ${mode})`).matches;
  const installed = displayMode('fullscreen') || displayMode('standalone') || displayMode('minimal-ui');
  document.getElementById('rotate-text').textContent = T.rotate;
  status.textContent = T.loading;

  // Offered only where the browser has an install prompt of its own; elsewhere nothing shows.
  const install = document.getElementById('install');
  let installPrompt = null;
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    installPrompt = event;
    install.textContent = T.install;
    install.hidden = false;
  });
  install.addEventListener('click', () => {
    const prompt = installPrompt;
    installPrompt = null;
    install.hidden = true;
    canvas.focus();
    if (prompt) Promise.resolve(prompt.prompt()).catch(() => {});
  });
  // An installed app's save should outlive the browser's clean-ups; a tab's asking would only
  // bring a permission prompt to some browsers.
  function keepStorage() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  window.addEventListener('appinstalled', () => {
    installPrompt = null;
    install.hidden = true;
    keepStorage();
  });
  if (installed) keepStorage();

  // The offline copy. A first visit registers it once the game runs, so that it does not compete
  // with the game's own download (its requests revalidate what the browser has just fetched); a
  // page it already serves registers at once, to hear of a new version while loading.
  const update = document.getElementById('update');
  const restart = document.getElementById('restart');
  let offlineStarted = false;
  function startOfflineCopy() {
    if (offlineStarted || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    offlineStarted = true;
    const workers = navigator.serviceWorker;
    let restarting = false;
    workers.addEventListener('controllerchange', () => {
      if (restarting) window.location.reload();
    });

    const versionOf = (worker) => new Promise((resolve) => {
      const channel = new MessageChannel();
      const timer = setTimeout(() => resolve(null), 3000);
      channel.port1.onmessage = (event) => {
        clearTimeout(timer);
        resolve(event.data);
      };
      worker.postMessage({ type: 'version' }, [channel.port2]);
    });
    const flush = (done) => {
      const timer = setTimeout(done, 3000);
      const finish = () => {
        clearTimeout(timer);
        done();
      };
      try {
        if (window.deeprunReady && window.Module.deeprunFlushStorage) window.Module.deeprunFlushStorage(finish);
        else finish();
      } catch (e) {
        finish(); // a game that has stopped has nothing more to write
      }
    };
    // Said once per new version: a player who plays on keeps the running one until the next
    // start, which the browser makes with the new one.
    let pending = null;
    restart.addEventListener('click', () => {
      const worker = pending;
      update.hidden = true;
      restarting = true;
      flush(() => {
        if (worker && worker.state === 'installed') worker.postMessage({ type: 'activate' });
        else window.location.reload();
        setTimeout(() => window.location.reload(), 5000);
      });
    });
    async function offer(worker) {
      if (pending === worker) return;
      pending = worker;
      const next = await versionOf(worker);
      const key = 'deeprun-update-shown';
      try {
        if (next && localStorage.getItem(key) === next.cache) return;
        if (next) localStorage.setItem(key, next.cache);
      } catch (e) {
        // no local storage (a private mode): the notice may come again
      }
      document.getElementById('update-text').textContent = T.update;
      restart.textContent = T.restart;
      update.hidden = false;
    }
    const watch = (worker) => {
      if (!worker) return;
      const check = () => {
        if (worker.state === 'installed' && workers.controller) offer(worker);
      };
      worker.addEventListener('statechange', check);
      check();
    };
    workers.register('sw.js').then((registration) => {
      watch(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      // An installed app may stay open for days: look again whenever it comes back to the front.
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') registration.update().catch(() => {});
      });
    }).catch((error) => console.warn('deeprun: no offline copy in this browser: ' + error));
  }
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller) startOfflineCopy();

  let stopped = false;
  function fail(text, detail) {
    if (stopped) return;
    stopped = true;
    // A version that cannot start may be followed by one that can: keep looking for it.
    if ('serviceWorker' in navigator && navigator.serviceWorker.controller) startOfflineCopy();
    message.textContent = detail ? `${text}\n\n${detail}` : text;
    message.hidden = false;
    loading.hidden = true;
    window.deeprunError = detail || text;
    console.error('deeprun: ' + (detail || text));
  }

  function hasWebgl() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(T.noWasm);
    return;
  }
  if (!hasWebgl()) {
    fail(T.noWebgl);
    return;
  }

  // Only the program's own options, each checked for its form: the query is anyone's to write.
  function programArguments() {
    const args = ['--data-dir', '/data', '--lang', lang, '--report', '/tmp/deeprun-report.json'];
    const flag = (name) => query.has(name) && args.push('--' + name);
    const number = (name, pattern) => {
      const value = query.get(name);
      if (value !== null && pattern.test(value)) args.push('--' + name, value);
    };
    flag('autoplay');
    flag('skip-title');
    flag('headless');
    flag('debug');
    number('seconds', /^\d{1,7}(\.\d{1,6})?$/);
    number('frames', /^\d{1,9}$/);
    number('seed', /^\d{1,19}$/);
    return args;
  }

  const errors = [];
  window.deeprunReport = null;
  window.deeprunReady = false;
  window.deeprunFirstFrameMs = null;

  window.Module = {
    canvas,
    arguments: programArguments(),
    print: (text) => console.log(text),
    printErr: (text) => {
      errors.push(text);
      console.warn(text);
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        const got = Number(m[1]);
        const total = Number(m[2]);
        progress.style.width = `${Math.min(100, (got / total) * 100)}%`;
        status.textContent = T.downloading(got, total);
      } else if (text) {
        status.textContent = T.starting;
      }
    },
    onAbort: (what) => fail(T.crashed, String(what || '')),
    deeprunFirstFrame: () => {
      startOfflineCopy();
      loading.hidden = true;
      window.deeprunReady = true;
      window.deeprunFirstFrameMs = performance.now();
      canvas.focus();
    },
    deeprunFailed: (what) => fail(what === 'webgl' ? T.noWebgl : T.crashed, errors.slice(-1)[0]),
    deeprunRunEnded: () => {
      const failure = errors.filter((line) => line.startsWith('deeprun:')).slice(-1)[0];
      if (failure) {
        fail(T.crashed, failure);
      } else if (!query.has('seconds') && !query.has('frames')) {
        // The player quit (settings' Quit): a still picture would look like a hang.
        stopped = true;
        message.textContent = T.ended;
        message.hidden = false;
      }
    },
  };

  // The game pauses a run when the page is hidden; no frame comes while it is, so tell it now.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden' || !window.deeprunReady) return;
    window.Module._deeprun_set_focused(0);
    if (window.Module.deeprunFlushStorage) window.Module.deeprunFlushStorage();
  });
  window.addEventListener('pagehide', () => window.Module.deeprunFlushStorage && window.Module.deeprunFlushStorage());

  const root = document.documentElement;
  if ((root.requestFullscreen || root.webkitRequestFullscreen) && !displayMode('fullscreen')) {
    // An icon, not a label: it sits over the game, which leaves only a small free spot.
    fullscreen.title = T.fullscreen;
    fullscreen.setAttribute('aria-label', T.fullscreen);
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).catch(() => {});
      canvas.focus();
    });
    document.addEventListener('fullscreenchange', () => {
      fullscreen.hidden = !!document.fullscreenElement;
    });
  }

  window.addEventListener('error', (event) => {
    if (!window.deeprunReady) fail(T.failed, event.message);
  });
  const script = document.createElement('script');
  script.src = 'deeprun.js?v=@VERSION@';
  script.async = true;
  script.onerror = () => fail(T.failed, 'deeprun.js');
  document.body.appendChild(script);
})();
