# Front door of the build: `make demo` builds the programs and runs the census
# on the bundled networks, `make test` builds and runs every test under
# AddressSanitizer and UndefinedBehaviorSanitizer (the reader fuzzers replay
# their seed corpora among them), `make fuzz` runs each reader fuzzer for
# FUZZ_SECONDS seconds.
PREFIX ?= /usr/local
RELEASE := build/release
CHECK := build/check
BIN := $(RELEASE)/bin
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2

.PHONY: all demo test fuzz install bench clean

all:
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE)

# The census of the two residue networks and the STRING network, each table
# beside its relative frequencies (census-scale on the count column).
DEMO := build/demo
demo: all
	@mkdir -p $(DEMO)
	@for net in ubiquitin-1ubi glur3-3o21 string-human-example; do \
	  echo "== motifscan examples/$$net.gw: row, count, share of the census"; \
	  $(BIN)/motifscan examples/$$net.gw $(DEMO)/$$net.counts || exit 1; \
	  cut -f2 $(DEMO)/$$net.counts > $(DEMO)/$$net.column; \
	  $(BIN)/census-scale $(DEMO)/$$net.column $(DEMO)/$$net.freq || exit 1; \
	  paste $(DEMO)/$$net.counts $(DEMO)/$$net.freq; \
	done

test:
	cmake -S . -B $(CHECK) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(CHECK)
	cd $(CHECK) && ctest --output-on-failure -j2

# libFuzzer needs clang; findings go to $(FUZZ)/findings, never into fuzz/.
fuzz:
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DFUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ) --target fuzzers
	fuzz/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS)

install: all
	cmake --install $(RELEASE) --prefix $(PREFIX)

bench: all
	@for b in bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && { echo "== $$b"; $$b || exit 1; }; done; true

clean:
	rm -rf build
