# The two commands a newcomer needs: `make play` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
# `make bench PARTS="tour sim"`: only those parts of the bench (tour, sim, output, peer, scenes).
PARTS      ?=
CMAKE_GEN  := -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-plain test-sanitize bench clean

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

bench: build
	cmake --build $(BUILD) --target bench_report -j $(JOBS)
	$(BUILD)/bin/bench_report $(PARTS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
