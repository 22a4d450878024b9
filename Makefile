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

# The census of the two residue networks and the STRING network, each row
# beside its share within its graphlet size (census-scale on the count column
# of rows 1-4 and of rows 5-42 apart), then the path from the STRING edge list
# to a graph file and its statistics, the shortest paths streamed.
DEMO := build/demo
demo: all
	@mkdir -p $(DEMO)
	@for net in ubiquitin-1ubi glur3-3o21 string-human-example; do \
	  echo "== motifscan examples/$$net.gw: row, count, share within its graphlet size (rows 1-4: 3 nodes, rows 5-42: 4 nodes)"; \
	  $(BIN)/motifscan examples/$$net.gw $(DEMO)/$$net.counts || exit 1; \
	  head -4 $(DEMO)/$$net.counts | cut -f2 > $(DEMO)/$$net.column3; \
	  tail -n +5 $(DEMO)/$$net.counts | cut -f2 > $(DEMO)/$$net.column4; \
	  $(BIN)/census-scale $(DEMO)/$$net.column3 $(DEMO)/$$net.freq3 || exit 1; \
	  $(BIN)/census-scale $(DEMO)/$$net.column4 $(DEMO)/$$net.freq4 || exit 1; \
	  cat $(DEMO)/$$net.freq3 $(DEMO)/$$net.freq4 | paste $(DEMO)/$$net.counts -; \
	done
	@echo "== pairs-to-gw: the STRING edge list to a LEDA graph file"
	@$(BIN)/pairs-to-gw -H examples/string-human-example.tsv $(DEMO)/string.gw
	@cmp -s $(DEMO)/string.gw examples/string-human-example.gw && echo "the same graph as examples/string-human-example.gw"
	@echo "== density, average degree, mean clustering"
	@$(BIN)/link-ratio $(DEMO)/string.gw
	@$(BIN)/mean-valence $(DEMO)/string.gw
	@$(BIN)/gw-to-nodestats $(DEMO)/string.gw $(DEMO)/string.stats && $(BIN)/mesh-mean $(DEMO)/string.stats
	@echo "== mean closeness (1.5 GB of shortest paths streamed, never stored: a few seconds)"
	@$(BIN)/gw-to-shpath $(DEMO)/string.gw - | $(BIN)/mean-nearness /dev/stdin
	@echo "== hub subnetwork (degree 100 or more): nodes, edges; closeness, diameter ratio, mean distance, clustering"
	@cut -f1,2 $(DEMO)/string.stats > $(DEMO)/string.degrees
	@$(BIN)/hub-keep $(DEMO)/string.degrees 100 $(DEMO)/hubs.txt
	@$(BIN)/gw-to-pairs $(DEMO)/string.gw $(DEMO)/string.pairs
	@$(BIN)/subnet-cut $(DEMO)/string.pairs $(DEMO)/hubs.txt $(DEMO)/hubs.pairs
	@$(BIN)/pairs-to-gw $(DEMO)/hubs.pairs $(DEMO)/hubs.gw
	@$(BIN)/gw-to-shpath $(DEMO)/hubs.gw $(DEMO)/hubs.shpath
	@$(BIN)/mean-nearness $(DEMO)/hubs.shpath; $(BIN)/span-peak $(DEMO)/hubs.shpath; $(BIN)/span-mean $(DEMO)/hubs.shpath
	@$(BIN)/gw-to-nodestats $(DEMO)/hubs.gw - | $(BIN)/mesh-mean /dev/stdin

# The manual pages are linted by groff (or mandoc); a machine with neither
# gets Debian's groff-base when the tests run as root.
test:
	@command -v groff >/dev/null || command -v mandoc >/dev/null || \
	  { [ "$$(id -u)" = 0 ] && command -v apt-get >/dev/null && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -q groff-base >/dev/null; } || \
	  echo "make test: neither groff nor mandoc is installed; the manual page check will fail"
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
