# Two commands matter: `make play` and `make test`. Everything else is a step of theirs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
BIN := $(BUILD)/ridgeshot
DEPS_STAMP := $(BUILD)/.deps-installed

.PHONY: all deps configure build play test asan-test bench fuzz soak clean

all: build

$(DEPS_STAMP): scripts/install-deps
	scripts/install-deps
	@mkdir -p $(BUILD) && touch $@

deps: $(DEPS_STAMP)

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake --preset default; fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# With a display, play opens the window on the launch scene, which leads to the menu and the levels, with the
# remote configuration served from content/remote/ by the loopback config host inside the game (the firing
# range is `build/ridgeshot --scene Range`); without one (CI, a bare server) the bot plays career level 1 headless
# and prints its progress and result.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BIN) $$([ -d content/remote ] && echo --serve-config content/remote); \
	else \
		echo "make play: no display; the bot plays career level 1 headless"; \
		$(BIN) --bot career --level 1; \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-test: deps
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# libFuzzer targets (clang); FUZZ_SECONDS each, then runs, coverage and crashes per target.
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) fuzz/run $(FUZZ_SECONDS)

# The kill test of the saved progress: SOAK_RUNS times SIGKILL at a random moment while the game saves.
SOAK_RUNS ?= 1000
soak: build
	$(BUILD)/tools/soak/soak_kill --game $(BIN) --runs $(SOAK_RUNS)

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) build-asan build-release build-fuzz
