// filled in by the shell
