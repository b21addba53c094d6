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

.PHONY: all build run test install package bench clean fuzz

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

clean:
	@rm -rf $(BUILD) $(TEST_BUILD)
