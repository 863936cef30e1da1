# The two set-up commands of the README, and a few more.
#   make run         install what building and running need, build in Release, start the window
#   make test        install everything the checks need, build in Debug, run every test
#   make release-test  the same tests built in Release, where the optimiser warns of other things
#   make deb         build/deb/section3d_*.deb, checked by lintian
#   make deb-check   the package installed (as root; else unpacked) and its programs run
#   make bench       the converter's benchmarks, its ratio to cp of its output, its time and
#                    memory up to a million solids, and the window's start against a bare
#                    Qt window
#   make large-input the converter on files far beyond its capacity: time and peak memory
#   make screenshot  build/screenshots/window.png, the window with an example drawn
#   make fuzz        run every libFuzzer target for FUZZ_SECONDS (default 60) each (clang)
#   make format      clang-format every source file

JOBS := $(shell nproc)
RELEASE := build
DEBUG := build/debug
SANITIZE := build/sanitize
RELEASE_TESTS := build/release-tests
DEB := build/deb
# The project's own checks stop at any compiler warning; builds for use do not.
CHECKED := -DSECTION3D_WERROR=ON

FUZZ := build/fuzz
FUZZ_SECONDS := 60

.PHONY: packages run-packages run test release-test sanitize deb deb-check bench large-input \
	screenshot fuzz format

packages:
	tools/install-packages

run-packages:
	tools/install-packages run

run: run-packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	./$(RELEASE)/section3d

test: packages
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug $(CHECKED)
	cmake --build $(DEBUG) -j $(JOBS)
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)

release-test: packages
	cmake -S . -B $(RELEASE_TESTS) -DCMAKE_BUILD_TYPE=Release $(CHECKED)
	cmake --build $(RELEASE_TESTS) -j $(JOBS)
	ctest --test-dir $(RELEASE_TESTS) --output-on-failure -j $(JOBS)

sanitize: packages
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DSECTION3D_SANITIZE=ON $(CHECKED)
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

deb: packages
	tools/build-deb $(DEB)

deb-check: deb
	tools/check-deb $(DEB)

bench: packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSECTION3D_BENCHMARKS=ON
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-bench
	./$(RELEASE)/section3d-bench
	# The converter against cp of its own output, as whole processes: a ratio, not a time.
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-convert
	tools/measure-converter-against-copy $(RELEASE)/section3d-convert
	# Real-sized sections up to a million solids: time, peak memory and their slope; the
	# 100,000-node section against cp, Gmsh and (after make web) the Node converter.
	tools/measure-scaling $(RELEASE)/section3d-convert \
	  $(if $(wildcard $(WEB)/section3d-convert.js),--node $(WEB)/section3d-convert.js)
	# The window's start against a bare Qt window of the same size, under one Xvfb.
	cmake --build $(RELEASE) -j $(JOBS) --target section3d section3d-bare-window
	tools/measure-window-start --program $(RELEASE)/section3d --bare $(RELEASE)/section3d-bare-window

large-input: packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-convert
	tools/measure-large-input --converter $(RELEASE)/section3d-convert

screenshot: packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-screenshot
	mkdir -p $(RELEASE)/screenshots
	QT_QPA_PLATFORM=offscreen ./$(RELEASE)/section3d-screenshot examples/embankment.dtr $(RELEASE)/screenshots/window.png

fuzz: packages
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSECTION3D_WINDOW=OFF -DBUILD_TESTING=OFF -DSECTION3D_SANITIZE=ON -DSECTION3D_FUZZ=ON \
	  $(CHECKED)
	cmake --build $(FUZZ) -j $(JOBS)
	tools/run-fuzzers $(FUZZ_SECONDS) $(FUZZ)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# section3d in the browser (make web): build/web/section3d.html, one file that works offline,
# and build/web/section3d-convert.js, the converter under Node. Both are the core compiled to
# WebAssembly by Debian's emscripten, whose tools need Debian's Node modules on the path.
#   make web        build both
#   make test-web   the Node command against the native converter, the page in chromium
WEB := build/web
WASM := build/wasm
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web test-web

web: packages
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WASM) -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF -DSECTION3D_WINDOW=OFF
	$(EMSCRIPTEN_ENV) cmake --build $(WASM) -j $(JOBS)
	mkdir -p $(WEB)
	cp $(WASM)/section3d-convert.js $(WEB)/section3d-convert.js
	node web/build.mjs $(WASM)/section3d-core.js $(WEB)/section3d.html

test-web: web
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug $(CHECKED)
	cmake --build $(DEBUG) -j $(JOBS) --target section3d-convert section3d-screenshot
	SECTION3D_NATIVE_CONVERTER=$(DEBUG)/section3d-convert \
	  SECTION3D_SCREENSHOT=$(DEBUG)/section3d-screenshot \
	  node --test web/tests/convert.test.mjs web/tests/page.test.mjs

test: test-web
