# The two commands a newcomer needs: `make play` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
# `make bench PARTS="tour sim"`: only those parts of the bench (tour, sim, output, peer, scenes).
PARTS      ?=
CMAKE_GEN  := -DCMAKE_BUILD_TYPE=RelWithDebInfo

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS    := bridge_fuzzer scene_fuzzer plist_fuzzer promotion_fuzzer

# `make install PREFIX=/usr DESTDIR=/tmp/stage`: the desktop game in the usual places.
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: deps deps-fuzz build play test test-plain test-sanitize sanitize-build fuzz reliability bench clean \
	install package

deps:
	@sh tools/deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@sh tools/play.sh $(BUILD)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the installed files, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

# The suite runs twice: a plain build, then under AddressSanitizer + UBSan.
test: test-plain test-sanitize

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: sanitize-build
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# The sanitizer build, for its suite and for the checks that play it.
sanitize-build: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCHALKWICK_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)

# The four libFuzzer targets (clang), each run for FUZZ_SECONDS; not part of `make test`.
deps-fuzz: deps
	@sh tools/deps.sh fuzz

fuzz: deps-fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS)
	@sh tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The long checks on the whole game (kill trials, a store shared with a second process, missing
# assets, soak, bad input, the sanitizer build's autoplay, fuzzing), each printing one figure line; not
# part of `make test` (about 15 min).
reliability: build sanitize-build
	BUILD=$(BUILD) SAN_BUILD=$(SAN_BUILD) JOBS=$(JOBS) FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) \
		sh tools/reliability/run_all.sh

bench: build
	cmake --build $(BUILD) --target bench_report -j $(JOBS)
	$(BUILD)/bin/bench_report $(PARTS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
