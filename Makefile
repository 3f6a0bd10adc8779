# Thin wrappers; the build lives in build/, the Windows build in build-win/.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BUILD_WIN ?= build-win
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test check-style check-sanitize check-reproducible bench bench-regex fuzz package screenshot clean windows-deps windows test-windows linux-extract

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

# The whole suite on an AddressSanitizer and UndefinedBehaviorSanitizer build of
# its own, leaks checked; the test scripts hand the same environment to the
# programs they start. Only leaks inside system libraries are suppressed
# (tests/sanitize/lsan.supp). Left out: cli.bounded_memory, which holds the
# program to a 64 MiB address space, where AddressSanitizer's shadow memory
# cannot even be mapped. A failed allocation must reach the program's own
# handling, hence allocator_may_return_null.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:strict_init_order=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The style the tree keeps: clang-format on every C++ file, clang-tidy on every
# translation unit of the Linux build, any finding an error.
check-style: deps build
	bash scripts/check-style $(BUILD)

check-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DMORVANE_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -E '^cli\.bounded_memory$$'

# The .deb, the Windows zip and the installer built twice from the committed tree
# (fixed SOURCE_DATE_EPOCH, no compiler cache) and compared byte for byte.
check-reproducible: deps windows-deps
	JOBS=$(JOBS) bash scripts/check-reproducible

bench: build
	cmake --build $(BUILD) --target window_job -j $(JOBS)
	bash bench/run $(BUILD)/bin/morvane-extract $(BUILD)/bin/window_job

# RegexObject's bounded searches and its cost on ordinary ones, against bare PCRE2.
bench-regex: $(BUILD)/.deps-installed $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target regex_bench -j $(JOBS)
	$(BUILD)/bin/regex_bench

# The extraction under libFuzzer for FUZZ_SECONDS, from the committed seeds; what it
# learns stays in $(FUZZ_BUILD)/corpus for the next run. A finding stops it with the
# input that shows the fault (crash-*) in $(FUZZ_BUILD).
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DMORVANE_FUZZ=ON -DMORVANE_WITH_GUI=OFF \
		-DMORVANE_WITH_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target extraction_fuzzer documents_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/documents-corpus
	cd $(FUZZ_BUILD) && bin/extraction_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=2048 \
		-print_final_stats=1 corpus $(CURDIR)/tests/fuzz/corpus
	cd $(FUZZ_BUILD) && bin/documents_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
		-print_final_stats=1 documents-corpus $(CURDIR)/tests/fixtures/documents

# The .deb, and beside it the source tarball of the committed tree.
package: build
	cd $(BUILD) && cpack -G DEB
	cmake --build $(BUILD) --target source_tarball

screenshot: build
	bash tests/e2e/screenshot $(BUILD)/bin/morvane docs/screenshot.png

clean:
	rm -rf $(BUILD)

# The Windows programs, cross-built with MinGW-w64: build-win/bin/*.exe,
# build-win/morvane-<version>-win64.zip and -setup.exe. The toolchain and the cross-built
# libraries are checked once per build folder, like the Debian packages above.
windows-deps:
	bash scripts/install-windows-deps

$(BUILD_WIN)/.deps-installed: scripts/install-windows-deps
	bash scripts/install-windows-deps
	mkdir -p $(BUILD_WIN) && touch $@

$(BUILD_WIN)/CMakeCache.txt: | $(BUILD_WIN)/.deps-installed
	cmake -S . -B $(BUILD_WIN) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMORVANE_LINUX_EXTRACT=$(abspath $(BUILD))/bin/morvane-extract $(CMAKE_ARGS)

windows: $(BUILD_WIN)/.deps-installed $(BUILD_WIN)/CMakeCache.txt
	cmake --build $(BUILD_WIN) -j $(JOBS)

# The Windows tests compare the Windows program's output with the Linux one's.
linux-extract: $(BUILD)/.deps-installed $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target morvane-extract

# Under Wine. Its prefix is made ready first, once: several tests starting Wine in a
# prefix that is not there yet would each try to make it.
test-windows: windows linux-extract
	bash scripts/wine-prefix $(BUILD_WIN)/wine
	cd $(BUILD_WIN) && ctest --output-on-failure -j $(JOBS)
