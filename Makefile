# The two set-up commands of the README, and a few more.
#   make run         install what building and running need, build in Release, start the window
#   make test        install everything the checks need, build in Debug, run every test
#   make release-test  the same tests built in Release, where the optimiser warns of other things
#   make deb         build/deb/section3d_*.deb, checked by lintian
#   make deb-check   the package installed (as root; else unpacked) and its programs run
#   make bench       the converter's benchmarks, its ratio to cp of its output, its time and
#                    memory up to a million solids, the window's start against a bare Qt
#                    window, and the page's figures in chromium and firefox-esr
#   make large-input the converter on files far beyond its capacity: time and peak memory
#   make screenshot  build/screenshots/window.png, the window with an example drawn
#   make fuzz        run every libFuzzer target for FUZZ_SECONDS (default 60) each (clang)
#   make format      clang-format every source file
#   make lint        the C++'s layout, shellcheck, flake8 and eslint over every file (tools/lint)
#   make catalogue   po/section3d.pot from the texts marked in the sources, merged into po/*.po
#   make seepage     docs/seepage.png, the manual's worked example solved by GetDP and drawn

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
	screenshot fuzz format lint catalogue seepage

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

# The sanitizers asked for by the flags alone, as a user or a distribution hunting a bug asks.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

sanitize: packages
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	  $(CHECKED)
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

deb: packages
	tools/build-deb $(DEB)

deb-check: deb
	tools/check-deb $(DEB)

bench: packages web
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSECTION3D_BENCHMARKS=ON
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-bench
	./$(RELEASE)/section3d-bench
	# The converter against cp of its own output, as whole processes: a ratio, not a time.
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-convert
	tools/measure-converter-against-copy $(RELEASE)/section3d-convert
	# Real-sized sections up to a million solids: time, peak memory and their slope; the
	# 100,000-node section against cp, Gmsh and the Node converter.
	tools/measure-scaling $(RELEASE)/section3d-convert --node $(WEB)/section3d-convert.js
	# The window's start against a bare Qt window of the same size, under one Xvfb.
	cmake --build $(RELEASE) -j $(JOBS) --target section3d section3d-bare-window
	tools/measure-window-start --program $(RELEASE)/section3d --bare $(RELEASE)/section3d-bare-window
	# The page in chromium and firefox-esr beside the native conversion in one process.
	xvfb-run -a node web/bench/page-bench.mjs $(RELEASE)/section3d-bench

large-input: packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-convert
	tools/measure-large-input --converter $(RELEASE)/section3d-convert

# The file-name box shows the section's whole path: a short one, the same on every machine.
SCREENSHOT_FOLDER := /tmp/断面

screenshot: packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-screenshot
	mkdir -p $(RELEASE)/screenshots $(SCREENSHOT_FOLDER)
	cp examples/embankment.dtr $(SCREENSHOT_FOLDER)/
	QT_QPA_PLATFORM=offscreen ./$(RELEASE)/section3d-screenshot $(SCREENSHOT_FOLDER)/embankment.dtr \
	  $(RELEASE)/screenshots/window.png
	rm $(SCREENSHOT_FOLDER)/embankment.dtr && rmdir $(SCREENSHOT_FOLDER)

fuzz: packages
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSECTION3D_WINDOW=OFF -DBUILD_TESTING=OFF -DSECTION3D_SANITIZE=ON -DSECTION3D_FUZZ=ON \
	  $(CHECKED)
	cmake --build $(FUZZ) -j $(JOBS)
	tools/run-fuzzers $(FUZZ_SECONDS) $(FUZZ)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h' mesh/compat/charconv)

lint: packages
	tools/lint

catalogue:
	tools/update-catalogue

seepage: packages
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target section3d-convert
	tools/draw-seepage $(RELEASE)/section3d-convert docs/seepage.png

# section3d in the browser (make web): build/web/section3d.html, one file that works offline,
# and build/web/section3d-convert.js, the converter under Node. Both are the core compiled to
# WebAssembly by Debian's emscripten, whose tools need Debian's Node modules on the path.
#   make web        build both
#   make test-web   the Node command against the native converter, the page in chromium and
#                   firefox-esr
#   make dist       build/dist/section3d-VERSION.zip: the page, the Node converter, the Windows
#                   programs, the examples and the guide, the file that a user is handed
WEB := build/web
WASM := build/wasm
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

VERSION := $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DIST := build/dist/section3d-$(VERSION)

.PHONY: web test-web dist

web: packages
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WASM) -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF -DSECTION3D_WINDOW=OFF
	$(EMSCRIPTEN_ENV) cmake --build $(WASM) -j $(JOBS)
	mkdir -p $(WEB)
	cp $(WASM)/section3d-convert.js $(WEB)/section3d-convert.js
	node web/build.mjs $(WASM)/section3d-core.js $(WEB)/section3d.html

dist: web windows
	rm -rf $(DIST) $(DIST).zip
	mkdir -p $(DIST)/examples
	cp $(WEB)/section3d.html $(WEB)/section3d-convert.js $(WEB)/guide.html LICENSE $(DIST)/
	cp $(WINDOWS_PROGRAMS) $(DIST)/
	cp examples/*.dtr $(DIST)/examples/
	cd $(dir $(DIST)) && python3 -m zipfile -c $(notdir $(DIST)).zip $(notdir $(DIST))
	@echo $(DIST).zip

test-web: web
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug $(CHECKED)
	cmake --build $(DEBUG) -j $(JOBS) --target section3d-convert section3d-screenshot \
	  section3d-catalogues
	SECTION3D_NATIVE_CONVERTER=$(DEBUG)/section3d-convert \
	  SECTION3D_SCREENSHOT=$(DEBUG)/section3d-screenshot \
	  xvfb-run -a node --test web/tests/convert.test.mjs web/tests/page.test.mjs

test: test-web

# The Windows programs (make windows), cross-built with Debian's mingw-w64 into build/windows:
# section3d.exe and section3d-convert.exe, each program one file with every library inside it.
#   make windows       build them
#   make test-windows  run them under Wine on Xvfb against the native programs (part of make test);
#                      one Wine prefix for the run, made afresh, shared by every Wine test
WINDOWS := build/windows
# What a Windows user is handed in the zip of make dist, beside the page.
WINDOWS_PROGRAMS := $(WINDOWS)/section3d.exe $(WINDOWS)/section3d-convert.exe
WINE_PREFIX := $(abspath $(WINDOWS))/wine-prefix

.PHONY: windows test-windows

windows: packages
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release $(CHECKED)
	cmake --build $(WINDOWS) -j $(JOBS)

# The window's tests drive section3d.exe with window-driver.exe and compare it with the Linux
# window's picture; they need a display of 24-bit colour, which xvfb-run's default is not.
test-windows: windows
	cmake --build $(WINDOWS) -j $(JOBS) --target wine-test-helper window-driver
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug $(CHECKED)
	cmake --build $(DEBUG) -j $(JOBS) --target section3d-convert section3d-screenshot \
	  section3d-catalogues
	rm -rf $(WINE_PREFIX)
	WINEPREFIX=$(WINE_PREFIX) xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
	  'python3 tests/windows/ConverterUnderWine.py --windows $(WINDOWS) \
	     --native $(DEBUG)/section3d-convert && \
	   python3 tests/wine-window/WindowUnderWine.py --windows $(WINDOWS) --native $(DEBUG)'
	rm -rf $(WINE_PREFIX)

test: test-windows
