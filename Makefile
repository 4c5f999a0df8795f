# make run  : installs what is missing, builds, starts the game
# make test : installs what is missing, builds, runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test art-sheet assets clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@./$(BUILD)/varnock $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

art-sheet: configure
	@cmake --build $(BUILD) --target art-sheet -j$(JOBS)
	@echo "Contact sheet and cabinet shots in $(BUILD)/art-sheet/"

assets: configure
	@cmake --build $(BUILD) --target assets

clean:
	@rm -rf $(BUILD)
