# The two commands of a new user: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build sanitize fuzz bench bench-startup format clean

run: build
	./build/udderfall

test: build
	ctest --preset default -j $(JOBS)

deps:
	scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# the file readers' fuzz targets (clang's libFuzzer); not part of `make test`
fuzz:
	scripts/install-deps --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

bench: build
	./build/udderfall_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz
