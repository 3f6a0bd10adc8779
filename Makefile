# Thin wrappers; the build lives in build/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test bench package screenshot clean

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

# The .deb, and beside it the source tarball of the committed tree.
package: build
	cd $(BUILD) && cpack -G DEB
	cmake --build $(BUILD) --target source_tarball

screenshot: build
	bash tests/e2e/screenshot $(BUILD)/bin/morvane docs/screenshot.png

clean:
	rm -rf $(BUILD)
