package tornavel.client;

import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The client's tagged arguments: each one a tag, a colon and the value with no blank in between
 * ("OP:1", "TA:PEDIDOS", "AR:/path/productos.txt"). Tags are read without regard to letter case.
 */
final class Arguments {
    static final List<String> TAGS = List.of("OP", "AR", "EMP", "US", "PW", "TA", "SRV", "FO");

    private static final Pattern TAGGED = Pattern.compile("([A-Za-z]+):(.*)", Pattern.DOTALL);

    private final Map<String, String> values = new LinkedHashMap<>();

    static Arguments parse(String[] args) throws CommandError {
        Arguments parsed = new Arguments();
        for (String arg : args) {
            Matcher m = TAGGED.matcher(arg);
            if (!m.matches()) {
                throw CommandError.badCommandLine("unexpected argument \"" + arg + "\"");
            }
            String tag = m.group(1).toUpperCase(Locale.ROOT);
            if (!TAGS.contains(tag)) {
                throw CommandError.badCommandLine("unknown argument \"" + arg + "\"");
            }
            if (parsed.values.containsKey(tag)) {
                throw CommandError.badCommandLine(tag + ": given twice");
            }
            parsed.values.put(tag, m.group(2));
        }
        return parsed;
    }

    /** The value of a tag that the operation needs; a missing or empty one is a bad command line. */
    String require(String tag) throws CommandError {
        String value = values.get(tag);
        if (value == null || value.isEmpty()) {
            throw CommandError.badCommandLine("missing " + tag + ":");
        }
        return value;
    }

    /** Checks that every tag of the list is present with a value. */
    void requireAll(String... tags) throws CommandError {
        for (String tag : tags) {
            require(tag);
        }
    }
}
