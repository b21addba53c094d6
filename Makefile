# The front door: `make run` starts Velmor, `make test` runs every test.
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)
ARGS       ?=
FUZZ_SECONDS ?= 30

.PHONY: all build run test bootstrap install bench clean fuzz

all: build

bootstrap:
	@scripts/bootstrap

build:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: bootstrap build
	@$(BUILD)/velmor $(ARGS)

test: bootstrap
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMOR_SANITIZE=ON -DVELMOR_WERROR=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j$(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j$(JOBS)

fuzz: bootstrap
	@tests/fuzz/run.sh $(FUZZ_SECONDS)

install: build
	@cmake --install $(BUILD)

bench: bootstrap build
	@if [ -x $(BUILD)/velmor-bench ]; then $(BUILD)/velmor-bench $(BUILD)/velmor; else echo "no benchmark built"; fi
	@if [ -x $(BUILD)/velmor-window-bench ]; then echo; $(BUILD)/velmor-window-bench $(BUILD)/velmor; fi

clean:
	@rm -rf $(BUILD) $(TEST_BUILD)
