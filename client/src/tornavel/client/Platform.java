package tornavel.client;

import java.io.IOException;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Collection;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;
import java.util.regex.Pattern;

/**
 * The simulated platform: one folder holding its tables and the list of orders already transmitted.
 *
 * <ul>
 * <li>Table TA: is the file "TA.txt" (upper-case name), one row per line, the fields separated by one TAB.
 * <li>The order tables are PEDIDOS (order headers) and PEDIDOSITEMS (order items), rows as the devices send
 * them; the first field of both is the device's order number.
 * <li>"transmitidos.lst" lists the device order numbers that were marked transmitted, one per line; a missing
 * list means no order is marked.
 * </ul>
 *
 * Every file is Windows-1252 text with CR LF line ends. Rows are handled as ISO-8859-1 strings, one char per
 * byte, so every byte of an uploaded row reaches the table and the output unchanged (line ends become CR LF).
 */
final class Platform {
    static final String ORDERS = "PEDIDOS";
    static final String ORDER_ITEMS = "PEDIDOSITEMS";
    static final String TRANSMITTED_LIST = "transmitidos.lst";
    /** Environment variable naming the platform folder. */
    static final String FOLDER_VARIABLE = "TORNAVEL_PLATFORM_DIR";
    /** Folder beside the jar used when the variable is not set. */
    static final String DEFAULT_FOLDER_NAME = "plataforma";

    static final String TAB = "\t";
    static final String CRLF = "\r\n";

    private static final Pattern TABLE_NAME = Pattern.compile("[A-Za-z0-9_]+");
    private static final Pattern LINE_END = Pattern.compile("\r\n|\r|\n");

    private final Path folder;

    Platform(Path folder) {
        this.folder = folder;
    }

    /**
     * The platform in the folder given by $TORNAVEL_PLATFORM_DIR or beside the jar. A folder that is not there is a
     * platform that cannot be reached: the client fails, as the real one fails when its service does not answer.
     */
    static Platform reach() throws CommandError {
        Path folder = defaultFolder();
        if (!Files.isDirectory(folder)) {
            throw CommandError.unreachable("platform not reachable: no folder " + folder);
        }
        return new Platform(folder);
    }

    /** $TORNAVEL_PLATFORM_DIR when set, otherwise the folder "plataforma" beside the jar. */
    static Path defaultFolder() throws CommandError {
        String fromEnvironment = System.getenv(FOLDER_VARIABLE);
        if (fromEnvironment != null && !fromEnvironment.isEmpty()) {
            return Path.of(fromEnvironment);
        }
        try {
            Path code = Path.of(Platform.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            Path beside = Files.isRegularFile(code) ? code.toAbsolutePath().getParent() : code.toAbsolutePath();
            return beside.resolve(DEFAULT_FOLDER_NAME);
        } catch (URISyntaxException | SecurityException | NullPointerException e) {
            throw CommandError.failed("cannot locate the jar; set " + FOLDER_VARIABLE);
        }
    }

    static boolean isOrderTable(String table) {
        return table.equals(ORDERS) || table.equals(ORDER_ITEMS);
    }

    /** The table's name as stored: upper case; names other than letters, digits and "_" are refused. */
    static String tableName(String name) throws CommandError {
        if (!TABLE_NAME.matcher(name).matches()) {
            throw CommandError.badCommandLine("bad table name \"" + name + "\"");
        }
        return name.toUpperCase(Locale.ROOT);
    }

    /** The order tables always exist (empty until orders arrive); any other table once it was uploaded. */
    boolean hasTable(String table) {
        return isOrderTable(table) || Files.isRegularFile(tableFile(table));
    }

    List<String> rows(String table) throws CommandError {
        Path file = tableFile(table);
        if (!Files.exists(file)) {
            return List.of();
        }
        return readRows(file);
    }

    /** Rows of a table without the orders marked transmitted. */
    List<String> pendingRows(String table) throws CommandError {
        List<String> all = rows(table);
        if (!isOrderTable(table)) {
            return all;
        }
        Set<String> transmitted = transmitted();
        List<String> pending = new ArrayList<>();
        for (String row : all) {
            if (!transmitted.contains(orderNumber(row))) {
                pending.add(row);
            }
        }
        return pending;
    }

    /** Replaces the table with the given rows; the old table stays whole when the write fails. */
    void storeTable(String table, List<String> rows) throws CommandError {
        writeRows(tableFile(table), rows);
    }

    /** Adds every order now in the order tables to the transmitted list. */
    void markAllTransmitted() throws CommandError {
        Set<String> marked = transmitted();
        int before = marked.size();
        for (String table : List.of(ORDERS, ORDER_ITEMS)) {
            for (String row : rows(table)) {
                marked.add(orderNumber(row));
            }
        }
        if (marked.size() != before) {
            writeRows(folder.resolve(TRANSMITTED_LIST), marked);
        }
    }

    Set<String> transmitted() throws CommandError {
        Path file = folder.resolve(TRANSMITTED_LIST);
        Set<String> marked = new LinkedHashSet<>();
        if (Files.exists(file)) {
            for (String line : readRows(file)) {
                marked.add(trimBlanks(line));
            }
        }
        return marked;
    }

    /** The device order number of an order row: its first field without surrounding blanks. */
    static String orderNumber(String row) {
        int tab = row.indexOf('\t');
        return trimBlanks(tab < 0 ? row : row.substring(0, tab));
    }

    /** Rows of a text file: lines ended by CR LF, CR or LF; empty lines hold no row and are left out. */
    static List<String> readRows(Path file) throws CommandError {
        String text;
        try {
            text = new String(Files.readAllBytes(file), StandardCharsets.ISO_8859_1);
        } catch (IOException e) {
            throw CommandError.failed("cannot read " + file + ": " + e.getMessage());
        }
        List<String> rows = new ArrayList<>();
        for (String line : LINE_END.split(text, -1)) {
            if (!line.isEmpty()) {
                rows.add(line);
            }
        }
        return rows;
    }

    /** Writes the lines through a temporary file and a rename, so readers see the old or the new file whole. */
    private void writeRows(Path file, Collection<String> lines) throws CommandError {
        StringBuilder text = new StringBuilder();
        for (String line : lines) {
            text.append(line).append(CRLF);
        }
        Path temporary = null;
        try {
            temporary = Files.createTempFile(folder, file.getFileName().toString(), ".tmp");
            Files.write(temporary, text.toString().getBytes(StandardCharsets.ISO_8859_1));
            try {
                Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING);
            }
        } catch (IOException e) {
            if (temporary != null) {
                try {
                    Files.deleteIfExists(temporary);
                } catch (IOException ignored) {
                    // the failure below is what the caller needs to hear about
                }
            }
            throw CommandError.failed("cannot write " + file + ": " + e.getMessage());
        }
    }

    /**
     * An existing file named by the path, its name matched without regard to letter case when the exact name is
     * absent (the batch files write "productos.txt" for the console's "PRODUCTOS.txt"); null when none.
     */
    static Path findFileNoCase(Path path) {
        if (Files.isRegularFile(path)) {
            return path;
        }
        Path parent = path.toAbsolutePath().getParent();
        Path name = path.getFileName();
        if (parent == null || name == null || !Files.isDirectory(parent)) {
            return null;
        }
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(parent)) {
            Path found = null;
            for (Path entry : entries) {
                String entryName = entry.getFileName().toString();
                if (entryName.equalsIgnoreCase(name.toString()) && Files.isRegularFile(entry)) {
                    // several spellings of one name: take the first in name order, so the choice is stable
                    if (found == null || entryName.compareTo(found.getFileName().toString()) < 0) {
                        found = entry;
                    }
                }
            }
            return found;
        } catch (IOException e) {
            return null;
        }
    }

    private Path tableFile(String table) {
        return folder.resolve(table + ".txt");
    }

    private static String trimBlanks(String s) {
        int begin = 0;
        int end = s.length();
        while (begin < end && s.charAt(begin) == ' ') {
            begin++;
        }
        while (end > begin && s.charAt(end - 1) == ' ') {
            end--;
        }
        return s.substring(begin, end);
    }
}
