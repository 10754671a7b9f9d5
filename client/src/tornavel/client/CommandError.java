package tornavel.client;

/** A failure that ends the client with a message on standard error and a non-zero exit code. */
final class CommandError extends Exception {
    private static final long serialVersionUID = 1L;

    /** Exit code of a command line the client cannot accept. */
    static final int BAD_COMMAND_LINE = 2;
    /** Exit code of a command that could not be carried out (a missing or unreadable file, a failed write). */
    static final int FAILED = 1;
    /** Exit code of a command that could not reach the platform (its folder is not there). */
    static final int UNREACHABLE = 3;

    private final int exitCode;

    CommandError(int exitCode, String message) {
        super(message);
        this.exitCode = exitCode;
    }

    static CommandError badCommandLine(String message) {
        return new CommandError(BAD_COMMAND_LINE, message);
    }

    static CommandError failed(String message) {
        return new CommandError(FAILED, message);
    }

    static CommandError unreachable(String message) {
        return new CommandError(UNREACHABLE, message);
    }

    int exitCode() {
        return exitCode;
    }
}
