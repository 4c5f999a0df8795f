# make run  : installs what is missing, builds, starts the game
# make test : installs what is missing, builds, runs every test
# make test-sanitize : the same under AddressSanitizer + UBSan, in build-sanitize
# make install [PREFIX=/usr/local] : installs the game, its assets, desktop entry and icons
# make package : builds a Debian package (build/varnock_*.deb)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local

.PHONY: all deps configure build run test test-sanitize art-sheet assets install package clean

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

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOCK_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j$(JOBS)

art-sheet: configure
	@cmake --build $(BUILD) --target art-sheet -j$(JOBS)
	@echo "Contact sheet and cabinet shots in $(BUILD)/art-sheet/"

assets: configure
	@cmake --build $(BUILD) --target assets

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)
