# The two commands of a new user: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build package package-check sanitize fuzz fuzz-run soak bench bench-startup \
	format format-check clean same-games

run: build
	./build/udderfall

test: build
	ctest --preset default -j $(JOBS)

deps:
	scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# the Debian package, build/udderfall_VERSION_ARCH.deb: `apt-get install ./build/udderfall_*.deb`
package: build
	rm -f build/udderfall_*.deb
	cd build && cpack

# the package checked as the suite does, and by lintian, which must find no error
package-check: package
	scripts/install-deps --package
	scripts/check-package --lintian build/udderfall_*.deb

# the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# the fuzz targets (clang's libFuzzer, the core instrumented); not part of `make test`
fuzz:
	scripts/install-deps --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# every fuzz target for FUZZ_SECONDS from its seeds; fails on any finding
FUZZ_SECONDS ?= 30
fuzz-run: fuzz
	scripts/fuzz-run $(FUZZ_SECONDS)

bench: build
	./build/udderfall_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./build/computer_rounds_bench

# the long soak: 20 games of 1000 rounds of four computers on every shipped map, none may get
# stuck, then 20 games with monkeys in two seats; every event checked
soak: build
	./build/udderfall-sim --games 20 --rounds 1000 --fail-on-stuck build/maps
	./build/udderfall-sim --seats computer,monkey,computer,monkey --games 20 --rounds 300 build/maps

# start-up of the game against a bare Qt window of the same size, on an Xvfb of its own:
# time to the first frame, CPU time and peak memory. BENCH_DISPLAY=:N picks the display
# (default: the first free one), BENCH_ROUNDS the number of rounds.
BENCH_ROUNDS ?= 15
BENCH_DISPLAY ?=
BENCH_MAP ?= build/maps/meadow_fords.ufm
bench-startup:
	scripts/install-deps --bench
	$(MAKE) build
	./build/startup_bench --rounds $(BENCH_ROUNDS) $(if $(BENCH_DISPLAY),--display $(BENCH_DISPLAY)) \
	  "bare window=build/bare_window" "intro=build/udderfall" \
	  "game window=build/udderfall --map $(BENCH_MAP)" \
	  --fresh-cache "intro, empty picture cache=build/udderfall"

# the working tree against a base revision (SAME_BASE, default HEAD): the same seeds must play the
# same games, saved byte for byte at every turn change, and the first screens must match pixel
# for pixel; for changes of the code's shape
SAME_BASE ?= HEAD
same-games: deps
	scripts/same-games $(SAME_BASE)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# every C++ file as .clang-format writes it; fails on the first that is not
format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz
