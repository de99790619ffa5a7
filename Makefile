# Set-up, build, run and test in one step each; see README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local
SEED       ?= 1
EVENTS     ?= 100000
# make monkey DISPLAY_MODE=x11: the monkey on an Xvfb of its own with real X events.
DISPLAY_MODE ?= offscreen
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps deps-run configure build run test bench asan fuzz monkey install package screenshots clean

all: build

# Everything: the editor's build group and the test group (scripts/install-deps.sh).
deps:
	bash scripts/install-deps.sh

# Only what the editor needs: compiler, CMake, Qt and libpng.
deps-run:
	bash scripts/install-deps.sh --run

# The tests and benchmarks are switched on here, whatever a make run configured before.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPIXELWICK_TESTS=ON -DPIXELWICK_BENCH=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# A first make run configures without tests (no GoogleTest needed); a build folder
# configured before is kept as it is. Either way only the editor is built.
run: deps-run
	test -f $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPIXELWICK_TESTS=OFF -DPIXELWICK_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target pixelwick
	./$(BUILD)/pixelwick

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/pixelwick_bench

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXELWICK_SANITIZE=ON -DPIXELWICK_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# make install PREFIX=/usr DESTDIR=/tmp/stage: the programs, desktop entry, MIME types, icons,
# metainfo, man pages and the documentation.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in this folder: pixelwick_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/pixelwick_*.deb .

# The user guide's screenshots, made again under Xvfb.
screenshots: build
	bash scripts/screenshots.sh $(BUILD)

# Every reader under libFuzzer (clang, with AddressSanitizer and UBSan) for FUZZ_SECONDS each.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXELWICK_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The monkey test in the sanitizer build: EVENTS random events from SEED, on the
# offscreen platform, or with DISPLAY_MODE=x11 as real X events on an Xvfb of its
# own (as "nobody" when run by root).
monkey: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXELWICK_SANITIZE=ON -DPIXELWICK_BENCH=OFF
ifeq ($(DISPLAY_MODE),x11)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target pixelwick_x_monkey
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  bash tests/x11/run_on_xvfb.sh --as-nobody ./$(ASAN_BUILD)/pixelwick_x_monkey $(SEED) $(EVENTS)
else ifeq ($(DISPLAY_MODE),offscreen)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target pixelwick_monkey
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./$(ASAN_BUILD)/pixelwick_monkey $(SEED) $(EVENTS)
else
	@echo "DISPLAY_MODE is offscreen or x11, not $(DISPLAY_MODE)" >&2; exit 2
endif

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
