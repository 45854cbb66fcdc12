# The two commands of the README.
#   make run   builds kvo and runs the main example, then prints where its note is
#   make test  builds every test with AddressSanitizer and UBSan and runs them all

JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
BUILD   ?= build
RELEASE := $(BUILD)/release
TESTDIR := $(BUILD)/asan
EXAMPLE ?= examples/exemple_principal.kvo
# Ninja when the machine has it, CMake's default generator otherwise.
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: all run test build release clean bench

all: release

release:
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF -DKVO_BUILD_BENCH=OFF
	cmake --build $(RELEASE) -j $(JOBS)

build: release

run: release
	@./scripts/run_example.sh $(RELEASE)/bin/kvo $(EXAMPLE)

test:
	cmake -S . -B $(TESTDIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKVO_SANITIZE=ON -DKVO_BUILD_BENCH=OFF -DKVO_WERROR=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF -DKVO_BUILD_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS)

clean:
	rm -rf $(BUILD)
