// The page around the game: reads the query into the program's arguments, shows the download's
// progress, says clearly what is missing when the game cannot run, and passes the page's own
// events (hidden, full screen) to the game.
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
      noWasm: 'This browser cannot run Deep Run: it has no WebAssembly.\nPlease use a current Chrome, Firefox, Safari or Edge.',
      noWebgl: 'This browser cannot draw Deep Run: WebGL is turned off or not available.\nTurn on hardware acceleration, or try another browser.',
      failed: 'Deep Run could not be downloaded.\nCheck the connection and reload the page.',
      crashed: 'Deep Run stopped because of an error.\nReload the page to play again; your coins are kept.',
    },
    kr: {
      loading: '불러오는 중…',
      downloading: (got, total) => `${Math.round(total / 1048576 * 10) / 10}MB 중 ${Math.round(got / 1048576 * 10) / 10}MB 받는 중`,
      starting: '시작하는 중…',
      rotate: '기기를 가로로 돌려 주세요.',
      fullscreen: '전체 화면',
      noWasm: '이 브라우저에서는 Deep Run을 실행할 수 없습니다 (WebAssembly 없음).\n최신 Chrome, Firefox, Safari 또는 Edge를 사용해 주세요.',
      noWebgl: '이 브라우저에서는 Deep Run을 그릴 수 없습니다 (WebGL 꺼짐 또는 없음).\n하드웨어 가속을 켜거나 다른 브라우저를 사용해 주세요.',
      failed: 'Deep Run을 받지 못했습니다.\n연결을 확인하고 페이지를 새로 고쳐 주세요.',
      crashed: '오류로 Deep Run이 멈췄습니다.\n페이지를 새로 고치면 다시 할 수 있습니다. 코인은 그대로입니다.',
    },
  };
  const T = TEXTS[lang];

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const fullscreen = document.getElementById('fullscreen');
  document.getElementById('rotate-text').textContent = T.rotate;
  status.textContent = T.loading;

  let stopped = false;
  function fail(text, detail) {
    if (stopped) return;
    stopped = true;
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
      loading.hidden = true;
      window.deeprunReady = true;
      window.deeprunFirstFrameMs = performance.now();
      canvas.focus();
    },
    deeprunFailed: (what) => fail(what === 'webgl' ? T.noWebgl : T.crashed, errors.slice(-1)[0]),
    deeprunRunEnded: () => {
      const failure = errors.filter((line) => line.startsWith('deeprun:')).slice(-1)[0];
      if (failure) fail(T.crashed, failure);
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
  if (root.requestFullscreen || root.webkitRequestFullscreen) {
    fullscreen.textContent = T.fullscreen;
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
