# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Both install whatever Debian packages are missing first.

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgsf-1-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-ipafont-gothic fonts-ipafont-mincho \
            python3 python3-ezdxf poppler-utils qt6-translations-l10n \
            libtiff-tools imagemagick lld

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build build-test bench deps clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/varndel

# Line tables are all the sanitizers' reports need; fuller debug information would make
# the test build a tenth slower.
build-test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	  -DVRD_SANITIZE=ON -DVRD_TESTS=ON
	cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRD_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/vrd_bench

# Coverage-guided fuzzing of every reader with AFL++ (see fuzz/CMakeLists.txt), each
# harness FUZZ_SECONDS long (600 unless given), three at a time:
#   make fuzz FUZZ_SECONDS=1200
FUZZ_PACKAGES := afl++

.PHONY: fuzz
fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVRD_SANITIZE=ON -DVRD_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target vrd_fuzzers
	fuzz/run-fuzz.sh build/fuzz "$(FUZZ_SECONDS)" 3

clean:
	rm -rf build
