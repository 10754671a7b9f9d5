package tornavel.client;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * Stand-in for the mobile platform's web-service client, run by the console's batch files:
 *
 * <pre>
 * java -jar CaravexWS3.jar OP:2 AR:file EMP:company US:user PW:password TA:table SRV:address
 * java -jar CaravexWS3.jar OP:1 EMP:company US:user PW:password SRV:address TA:table FO:CSV|CSV1
 * java -jar CaravexWS3.jar OP:3 EMP:company US:user PW:password SRV:address
 * </pre>
 *
 * OP:2 stores the file as table TA:, replacing it. OP:1 prints table TA: on standard output: FO:CSV prints every
 * row with each field followed by one TAB; FO:CSV1 prints the same after a first line of column names. The order
 * tables PEDIDOS and PEDIDOSITEMS leave out the orders marked transmitted. OP:3 marks every order on the platform
 * as transmitted. The account values are required but not checked.
 *
 * The platform is the folder named by $TORNAVEL_PLATFORM_DIR, by default the folder "plataforma" beside the jar
 * (see {@link Platform}); a folder that is not there is a platform that cannot be reached. A bad command line, an
 * unreachable platform or a failure ends the client with a message on standard error and a non-zero exit code;
 * nothing is written to standard output then.
 */
public final class CaravexWS3 {
    private static final Map<String, List<String>> COLUMNS = Map.of(
            Platform.ORDERS,
            List.of("NROPEDIDO", "IDDISPOSITIVO", "IDVENDEDOR", "IDCLIENTE", "IDLISTA", "IDDEPOSITO", "IDCONDVENTA",
                    "IDTIPOVISITA", "IMPORTE", "FECHA", "LATITUD", "LONGITUD", "CANTITEMS", "COMENTARIO", "FECHAENVIO",
                    "VERSION"),
            Platform.ORDER_ITEMS,
            List.of("NROPEDIDO", "NROITEM", "IDARTICULO", "CANTIDAD", "PRECIO", "DESCUENTO", "IMPORTE",
                    "OBSERVACION"));

    private static final String USAGE = String.join(System.lineSeparator(),
            "usage: java -jar CaravexWS3.jar OP:<operation> <tagged arguments>",
            "  OP:2 AR:<file> EMP:<company> US:<user> PW:<password> TA:<table> SRV:<address>",
            "       stores the file as table TA:, replacing the table",
            "  OP:1 EMP:<company> US:<user> PW:<password> SRV:<address> TA:<table> FO:<CSV|CSV1>",
            "       prints table TA: on standard output (orders marked transmitted are left out)",
            "  OP:3 EMP:<company> US:<user> PW:<password> SRV:<address>",
            "       marks every order on the platform as transmitted",
            "The platform is the folder $" + Platform.FOLDER_VARIABLE + ", by default \""
                    + Platform.DEFAULT_FOLDER_NAME + "\" beside the jar; without it the platform is not reachable.");

    private CaravexWS3() {
    }

    public static void main(String[] args) {
        try {
            run(args);
        } catch (CommandError e) {
            System.err.println("CaravexWS3: " + e.getMessage());
            if (e.exitCode() == CommandError.BAD_COMMAND_LINE) {
                System.err.println(USAGE);
            }
            System.exit(e.exitCode());
        }
    }

    private static void run(String[] args) throws CommandError {
        Arguments arguments = Arguments.parse(args);
        String operation = arguments.require("OP");
        switch (operation) {
        case "1" -> print(arguments);
        case "2" -> upload(arguments);
        case "3" -> markTransmitted(arguments);
        default -> throw CommandError.badCommandLine("unknown operation OP:" + operation);
        }
    }

    private static void upload(Arguments arguments) throws CommandError {
        arguments.requireAll("AR", "EMP", "US", "PW", "TA", "SRV");
        String table = Platform.tableName(arguments.require("TA"));
        Path file = Platform.findFileNoCase(Path.of(arguments.require("AR")));
        if (file == null) {
            throw CommandError.failed("upload file not found: " + arguments.require("AR"));
        }
        Platform.reach().storeTable(table, Platform.readRows(file));
    }

    private static void print(Arguments arguments) throws CommandError {
        arguments.requireAll("EMP", "US", "PW", "SRV", "TA", "FO");
        String table = Platform.tableName(arguments.require("TA"));
        String form = arguments.require("FO").toUpperCase(Locale.ROOT);
        if (!form.equals("CSV") && !form.equals("CSV1")) {
            throw CommandError.badCommandLine("unknown form FO:" + arguments.require("FO"));
        }
        Platform platform = Platform.reach();
        if (!platform.hasTable(table)) {
            throw CommandError.badCommandLine("unknown table TA:" + table);
        }
        List<String> rows = platform.pendingRows(table);

        StringBuilder out = new StringBuilder();
        if (form.equals("CSV1")) {
            List<String> names = columnNames(table, rows);
            if (!names.isEmpty()) {
                appendLine(out, String.join(Platform.TAB, names));
            }
        }
        for (String row : rows) {
            appendLine(out, row);
        }
        byte[] bytes = out.toString().getBytes(StandardCharsets.ISO_8859_1);
        System.out.write(bytes, 0, bytes.length);
        System.out.flush();
        if (System.out.checkError()) {
            throw CommandError.failed("cannot write to standard output");
        }
    }

    private static void markTransmitted(Arguments arguments) throws CommandError {
        arguments.requireAll("EMP", "US", "PW", "SRV");
        Platform.reach().markAllTransmitted();
    }

    /** Every field ended by one TAB, the line by CR LF: the form the console's line reader takes. */
    private static void appendLine(StringBuilder out, String row) {
        out.append(row).append(Platform.TAB).append(Platform.CRLF);
    }

    /** Column names of the order tables; other tables are uploaded without names and get CAMPO1, CAMPO2, ... */
    private static List<String> columnNames(String table, List<String> rows) {
        List<String> known = COLUMNS.get(table);
        if (known != null) {
            return known;
        }
        int width = 0;
        for (String row : rows) {
            width = Math.max(width, row.split(Platform.TAB, -1).length);
        }
        List<String> names = new ArrayList<>();
        for (int i = 1; i <= width; i++) {
            names.add("CAMPO" + i);
        }
        return names;
    }
}
