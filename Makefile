# Habitual shortcuts; the scripts are the real commands (a fresh machine may have no make).
.PHONY: run test bench
run:
	./run.sh
test:
	./test.sh
bench:
	./bench.sh
