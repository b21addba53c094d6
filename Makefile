# The front door: `make run` starts Velmor, `make test` runs every test.
# Each target first installs the Debian packages it needs (scripts/bootstrap LIST...).
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)
ARGS       ?=
FUZZ_SECONDS ?= 30
PREFIX     ?= /usr/local
DESTDIR    ?=

# The program and its tools, without the tests (which need packages a user does not). A build
# tree's program also finds the data it built; an installed one only its installed data.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMOR_TESTS=OFF
INSTALLED = -DVELMOR_BUILD_TREE_DATA=OFF
# The package lists that building and running need (scripts/packages.d/NAME.txt).
RUN_LISTS = core window

# The web program (make web): a native build of the tools makes the data files, Emscripten the
# program; the static site lands in $(WEB_BUILD)/site.
WEB_BUILD  ?= build-web
WEB_SITE   = $(abspath $(WEB_BUILD))/site
WEB_NATIVE = $(abspath $(WEB_BUILD))/native
# Emscripten's tools find Debian's JavaScript modules (acorn) here.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: all build run test install package bench clean fuzz web web-serve web-test web-browser

all: build

build:
	@scripts/bootstrap $(RUN_LISTS)
	@$(CONFIGURE) -DVELMOR_BUILD_TREE_DATA=ON >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@$(BUILD)/velmor $(ARGS)

test:
	@scripts/bootstrap $(RUN_LISTS) test
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMOR_SANITIZE=ON -DVELMOR_WERROR=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j$(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j$(JOBS)

fuzz:
	@scripts/bootstrap $(RUN_LISTS) fuzz
	@tests/fuzz/run.sh $(FUZZ_SECONDS)

# `make install PREFIX=~/.local` needs no root; DESTDIR stages the files under another root.
install:
	@scripts/bootstrap $(RUN_LISTS)
	@$(CONFIGURE) $(INSTALLED) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

# The Debian package, for /usr, into $(BUILD)/velmor_VERSION_ARCH.deb.
package:
	@scripts/bootstrap $(RUN_LISTS) package
	@$(CONFIGURE) $(INSTALLED) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls "$$PWD"/velmor_*.deb

bench:
	@scripts/bootstrap $(RUN_LISTS) bench
	@$(CONFIGURE) -DVELMOR_BUILD_TREE_DATA=ON -DVELMOR_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)
	@$(BUILD)/velmor-bench $(BUILD)/velmor
	@echo
	@$(BUILD)/velmor-window-bench $(BUILD)/velmor
	@echo
	@$(BUILD)/velmor-sound-bench $(BUILD)/velmor
	@echo
	@$(MAKE) --no-print-directory web web-browser >/dev/null
	@VELMOR_SITE=$(WEB_SITE) node bench/web_bench.mjs

web:
	@scripts/bootstrap $(RUN_LISTS) web
	@cmake -S . -B $(WEB_NATIVE) -DCMAKE_BUILD_TYPE=Release -DVELMOR_TESTS=OFF -DVELMOR_BUILD_TREE_DATA=OFF >/dev/null
	@cmake --build $(WEB_NATIVE) -j$(JOBS) --target velmor_pictures velmor_help_file velmor_font_file velmor_icons
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD)/wasm -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DVELMOR_WEB_DATA_DIR=$(WEB_NATIVE)/data -DVELMOR_WEB_ICON=$(WEB_NATIVE)/data/desktop/256x256/velmor.png \
	  -DVELMOR_WEB_SITE_DIR=$(WEB_SITE) >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD)/wasm -j$(JOBS)
	@echo "The site is in $(WEB_SITE)"

# Serves the site on 127.0.0.1 at a free port, until Ctrl-C.
web-serve: web
	@node scripts/web-serve.mjs $(WEB_SITE)

# The web tests: Debian's Chromium driven by puppeteer-core (tests/web/package-lock.json).
web-test: web web-browser
	@VELMOR_SITE=$(WEB_SITE) node --test --test-concurrency=1 tests/web/

# Chromium, and puppeteer-core as the lock file pins it, for the web tests and benchmark.
web-browser:
	@scripts/bootstrap web-test
	@command -v npm >/dev/null || scripts/bootstrap npm
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null

clean:
	@rm -rf $(BUILD) $(TEST_BUILD) $(WEB_BUILD)
