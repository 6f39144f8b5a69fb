# The two commands a newcomer needs: `make play` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-plain test-sanitize sanitize-build reliability bench clean

deps:
	@sh tools/deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@sh tools/play.sh $(BUILD)

# The suite runs twice: a plain build, then under AddressSanitizer + UBSan.
test: test-plain test-sanitize

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCHALKWICK_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# The sanitizer build without its suite, for the checks that play it.
sanitize-build: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCHALKWICK_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)

# The long checks on the whole game (kill trials, missing assets, soak, bad input, the sanitizer
# build's autoplay, fuzzing), each printing one figure line; not part of `make test` (up to 30 min).
reliability: build sanitize-build
	BUILD=$(BUILD) SAN_BUILD=$(SAN_BUILD) JOBS=$(JOBS) sh tools/reliability/run_all.sh

bench: build
	cmake --build $(BUILD) --target bench_report -j $(JOBS)
	$(BUILD)/bin/bench_report

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
