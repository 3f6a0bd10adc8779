# Thin wrappers; the build lives in build/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test bench fuzz package screenshot clean

all: build

# The Debian packages are checked once per build folder (the stamp), and again
# whenever the list changes; `make deps` checks them at any time.
deps:
	bash scripts/install-deps

$(BUILD)/.deps-installed: scripts/install-deps
	bash scripts/install-deps
	mkdir -p $(BUILD) && touch $@

$(BUILD)/CMakeCache.txt: | $(BUILD)/.deps-installed
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

build: $(BUILD)/.deps-installed $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	$(BUILD)/bin/morvane

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	bash bench/run $(BUILD)/bin/morvane-extract

# The extraction under libFuzzer for FUZZ_SECONDS, from the committed seeds; what it
# learns stays in $(FUZZ_BUILD)/corpus for the next run. A finding stops it with the
# input that shows the fault (crash-*) in $(FUZZ_BUILD).
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DMORVANE_FUZZ=ON -DMORVANE_WITH_GUI=OFF \
		-DMORVANE_WITH_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target extraction_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus
	cd $(FUZZ_BUILD) && bin/extraction_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=2048 \
		-print_final_stats=1 corpus $(CURDIR)/tests/fuzz/corpus

# The .deb, and beside it the source tarball of the committed tree.
package: build
	cd $(BUILD) && cpack -G DEB
	cmake --build $(BUILD) --target source_tarball

screenshot: build
	bash tests/e2e/screenshot $(BUILD)/bin/morvane docs/screenshot.png

clean:
	rm -rf $(BUILD)
