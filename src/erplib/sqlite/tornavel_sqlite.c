/*
 * SQL Server's text semantics for SQLite: the collation ERP and the T-SQL functions that the program's
 * statements call.
 *
 * Built twice: into the program (tornavel_sqlite_register is called on every connection it opens) and,
 * with TORNAVEL_SQLITE_LOADABLE, as a loadable module for the sqlite3 tool and the SQLite ODBC driver
 * (entry point sqlite3_tornavelsqlite_init).
 */
#ifdef TORNAVEL_SQLITE_LOADABLE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* ---------------------------------------------------------------------------------------------------------
 * UTF-8 and Latin-1 letter case
 */

/* Decodes the code point at s[*i] (end e) and advances *i. A malformed byte is taken as its own value. */
static unsigned utf8_next(const unsigned char* s, int* i, int e)
{
    unsigned c = s[*i];
    int need = 0;
    unsigned cp;
    int k;
    if (c < 0x80) {
        (*i)++;
        return c;
    }
    if ((c & 0xE0) == 0xC0) {
        need = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        need = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        need = 3;
        cp = c & 0x07;
    } else {
        (*i)++;
        return c;
    }
    if (*i + need >= e) {
        /* truncated sequence */
        (*i)++;
        return c;
    }
    for (k = 1; k <= need; k++) {
        unsigned cc = s[*i + k];
        if ((cc & 0xC0) != 0x80) {
            (*i)++;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    *i += need + 1;
    return cp;
}

static int utf8_put(unsigned cp, unsigned char* out)
{
    if (cp < 0x80) {
        out[0] = (unsigned char)cp;
        return 1;
    }
    if (cp < 0x800) {
        out[0] = (unsigned char)(0xC0 | (cp >> 6));
        out[1] = (unsigned char)(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = (unsigned char)(0xE0 | (cp >> 12));
        out[1] = (unsigned char)(0x80 | ((cp >> 6) & 0x3F));
        out[2] = (unsigned char)(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = (unsigned char)(0xF0 | (cp >> 18));
    out[1] = (unsigned char)(0x80 | ((cp >> 12) & 0x3F));
    out[2] = (unsigned char)(0x80 | ((cp >> 6) & 0x3F));
    out[3] = (unsigned char)(0x80 | (cp & 0x3F));
    return 4;
}

/* Lower case of ASCII and Latin-1 letters (Ñ -> ñ, Á -> á, Ÿ -> ÿ); other characters unchanged. */
static unsigned fold_lower(unsigned c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

static unsigned fold_upper(unsigned c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    return c;
}

static int is_digit(unsigned c)
{
    return c >= '0' && c <= '9';
}

/* ---------------------------------------------------------------------------------------------------------
 * Collation ERP
 *
 * Two texts are equal when they differ only in letter case (ASCII and Latin-1) and in leading or trailing
 * blanks, as the ERP's database compares them: "  NP" = "np " and an article code right-aligned in 25
 * characters meets the same code without its padding.
 *
 * Order: the trimmed texts are compared token by token. A run of digits is one token; two runs compare by
 * their length first and then digit by digit, so "9" < "10" as "   9" < "  10" right-aligned. Any other
 * character is one token and compares by its lower-case code point. A digit run against a character
 * compares its first digit with that character.
 *
 * Why this is a total order (indexes rely on it): tokenizing a trimmed, case-folded text is deterministic
 * (maximal digit runs), so every text has exactly one token sequence. No non-digit character lies between
 * '0' and '9' (the digits are contiguous code points and folding only moves letters), so a character
 * token c compares the same way against every digit run: below all of them when c < '0', above all of them
 * when c > '9'. The tokens are therefore ordered as three consecutive totally ordered blocks: characters
 * below '0', digit runs by (length, digits), characters above '9'. The lexicographic extension of a total
 * order to sequences (a proper prefix first) is again a total order, hence reflexive, antisymmetric and
 * transitive. The comparison returns 0 only for equal token sequences, i.e. for texts equal after trimming
 * and case folding, so equality under ERP is the equivalence stated above.
 */
static int erp_compare(void* unused, int n1, const void* p1, int n2, const void* p2)
{
    const unsigned char* s1 = (const unsigned char*)p1;
    const unsigned char* s2 = (const unsigned char*)p2;
    int i = 0, j = 0, e1 = n1, e2 = n2;
    (void)unused;
    while (i < e1 && s1[i] == ' ')
        i++;
    while (e1 > i && s1[e1 - 1] == ' ')
        e1--;
    while (j < e2 && s2[j] == ' ')
        j++;
    while (e2 > j && s2[e2 - 1] == ' ')
        e2--;

    while (i < e1 && j < e2) {
        unsigned c1 = s1[i], c2 = s2[j];
        if (is_digit(c1) && is_digit(c2)) {
            int r1 = i, r2 = j, len1, len2, k;
            while (r1 < e1 && is_digit(s1[r1]))
                r1++;
            while (r2 < e2 && is_digit(s2[r2]))
                r2++;
            len1 = r1 - i;
            len2 = r2 - j;
            if (len1 != len2) return len1 < len2 ? -1 : 1;
            for (k = 0; k < len1; k++) {
                if (s1[i + k] != s2[j + k]) return s1[i + k] < s2[j + k] ? -1 : 1;
            }
            i = r1;
            j = r2;
            continue;
        }
        c1 = fold_lower(utf8_next(s1, &i, e1));
        c2 = fold_lower(utf8_next(s2, &j, e2));
        if (c1 != c2) return c1 < c2 ? -1 : 1;
    }
    if (i < e1) return 1;
    if (j < e2) return -1;
    return 0;
}

/* ---------------------------------------------------------------------------------------------------------
 * Helpers for the functions
 */

static int char_count(const unsigned char* s, int n)
{
    int count = 0, i;
    for (i = 0; i < n; i++) {
        if ((s[i] & 0xC0) != 0x80) count++;
    }
    return count;
}

/* Byte offset of the character with 0-based index `chars` (n when past the end). */
static int char_offset(const unsigned char* s, int n, int chars)
{
    int i = 0;
    while (i < n && chars > 0) {
        i++;
        while (i < n && (s[i] & 0xC0) == 0x80)
            i++;
        chars--;
    }
    return i;
}

static int any_null(int argc, sqlite3_value** argv)
{
    int k;
    for (k = 0; k < argc; k++) {
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL) return 1;
    }
    return 0;
}

static int is_number(sqlite3_value* v)
{
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

/* A text that reads entirely as a number (blanks around it allowed). */
static int text_is_numeric(const char* s)
{
    char* end;
    if (!s) return 0;
    while (*s == ' ')
        s++;
    if (!*s) return 0;
    strtod(s, &end);
    if (end == s) return 0;
    while (*end == ' ')
        end++;
    return *end == 0;
}

/* Rounds half away from zero after removing the binary noise of the decimal value (1.005 -> 1.01). */
static double round_half_away(double x, int decimals)
{
    char buf[64];
    double scaled, p, r;
    if (!isfinite(x)) return x;
    if (decimals > 15) return x;
    /* The value as the decimal number it was written as: 15 significant digits. */
    snprintf(buf, sizeof buf, "%.15g", x);
    x = strtod(buf, 0);
    p = pow(10.0, decimals < 0 ? -decimals : decimals);
    scaled = decimals >= 0 ? x * p : x / p;
    snprintf(buf, sizeof buf, "%.15g", scaled);
    scaled = strtod(buf, 0);
    r = scaled < 0 ? -floor(-scaled + 0.5) : floor(scaled + 0.5);
    return decimals >= 0 ? r / p : r * p;
}

static double truncate_to(double x, int decimals)
{
    double p = pow(10.0, decimals < 0 ? -decimals : decimals);
    if (decimals >= 0) return (x < 0 ? -floor(-x * p) : floor(x * p)) / p;
    return (x < 0 ? -floor(-x / p) : floor(x / p)) * p;
}

/* ---------------------------------------------------------------------------------------------------------
 * Functions
 */

/* tsql_add(a, b): T-SQL "+": numbers add, texts join; a text and a number add when the text is a number
 * (as SQL Server converts it) and join otherwise. Null when either is Null. */
static void fn_tsql_add(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    (void)argc;
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return;
    if (is_number(a) && is_number(b)) {
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
            sqlite3_int64 x = sqlite3_value_int64(a), y = sqlite3_value_int64(b), r;
            if (!__builtin_add_overflow(x, y, &r)) {
                sqlite3_result_int64(ctx, r);
                return;
            }
        }
        sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
        return;
    }
    if ((is_number(a) && tb == SQLITE_TEXT && text_is_numeric((const char*)sqlite3_value_text(b))) ||
        (is_number(b) && ta == SQLITE_TEXT && text_is_numeric((const char*)sqlite3_value_text(a)))) {
        sqlite3_value* number = ta == SQLITE_TEXT ? b : a;
        const char* text = (const char*)sqlite3_value_text(ta == SQLITE_TEXT ? a : b);
        char* end;
        long long whole = strtoll(text, &end, 10);
        sqlite3_int64 r;
        while (*end == ' ')
            end++;
        if (sqlite3_value_type(number) == SQLITE_INTEGER && *end == 0 &&
            !__builtin_add_overflow((sqlite3_int64)whole, sqlite3_value_int64(number), &r))
            sqlite3_result_int64(ctx, r);
        else
            sqlite3_result_double(ctx, strtod(text, 0) + sqlite3_value_double(number));
        return;
    }
    {
        const unsigned char* x = sqlite3_value_text(a);
        int nx = sqlite3_value_bytes(a);
        const unsigned char* y = sqlite3_value_text(b);
        int ny = sqlite3_value_bytes(b);
        char* out = sqlite3_malloc(nx + ny + 1);
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        memcpy(out, x, nx);
        memcpy(out + nx, y, ny);
        out[nx + ny] = 0;
        sqlite3_result_text(ctx, out, nx + ny, sqlite3_free);
    }
}

/* getdate(): the local date and time as 'YYYY-MM-DD HH:MM:SS', the form dates are stored in. */
static void fn_getdate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    time_t now = time(0);
    struct tm local;
    char buf[32];
    (void)argc;
    (void)argv;
    localtime_r(&now, &local);
    strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    sqlite3_result_text(ctx, buf, -1, SQLITE_TRANSIENT);
}

/* len(x): characters without the trailing blanks. */
static void fn_len(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const unsigned char* s;
    int n;
    (void)argc;
    if (any_null(1, argv)) return;
    s = sqlite3_value_text(argv[0]);
    n = sqlite3_value_bytes(argv[0]);
    while (n > 0 && s[n - 1] == ' ')
        n--;
    sqlite3_result_int(ctx, char_count(s, n));
}

/* datalength(x): characters of a text (one byte each in the ERP's varchar), bytes of a blob. */
static void fn_datalength(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (any_null(1, argv)) return;
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    {
        const unsigned char* s = sqlite3_value_text(argv[0]);
        sqlite3_result_int(ctx, char_count(s, sqlite3_value_bytes(argv[0])));
    }
}

static void map_case(sqlite3_context* ctx, sqlite3_value* v, unsigned (*map)(unsigned))
{
    const unsigned char* s;
    int n, i = 0, o = 0;
    unsigned char* out;
    if (sqlite3_value_type(v) == SQLITE_NULL) return;
    s = sqlite3_value_text(v);
    n = sqlite3_value_bytes(v);
    out = sqlite3_malloc(n + 4 + n / 2);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    while (i < n)
        o += utf8_put(map(utf8_next(s, &i, n)), out + o);
    sqlite3_result_text(ctx, (const char*)out, o, sqlite3_free);
}

static void fn_upper(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    map_case(ctx, argv[0], fold_upper);
}

static void fn_lower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    map_case(ctx, argv[0], fold_lower);
}

/* Code points of a text, case-folded. The caller frees the array. */
static unsigned* folded_points(const unsigned char* s, int n, int* count)
{
    unsigned* cps = sqlite3_malloc((n + 1) * (int)sizeof(unsigned));
    int i = 0, k = 0;
    if (!cps) return 0;
    while (i < n)
        cps[k++] = fold_lower(utf8_next(s, &i, n));
    *count = k;
    return cps;
}

/* charindex(find, text [, start]): 1-based position of find in text without regard to case, 0 when absent. */
static void fn_charindex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int nf, nt, start = 1, i, k;
    unsigned *f, *t;
    if (any_null(argc, argv)) return;
    if (argc == 3) start = sqlite3_value_int(argv[2]);
    if (start < 1) start = 1;
    f = folded_points(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), &nf);
    t = folded_points(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), &nt);
    if (!f || !t) {
        sqlite3_free(f);
        sqlite3_free(t);
        sqlite3_result_error_nomem(ctx);
        return;
    }
    sqlite3_result_int(ctx, 0);
    if (nf > 0) {
        for (i = start - 1; i + nf <= nt; i++) {
            for (k = 0; k < nf && t[i + k] == f[k]; k++) {
            }
            if (k == nf) {
                sqlite3_result_int(ctx, i + 1);
                break;
            }
        }
    }
    sqlite3_free(f);
    sqlite3_free(t);
}

static void result_chars(sqlite3_context* ctx, sqlite3_value* v, int from, int count)
{
    const unsigned char* s = sqlite3_value_text(v);
    int n = sqlite3_value_bytes(v);
    int b, e;
    if (count <= 0 || from < 0) {
        if (count > 0 && from < 0) {
            count += from;
            from = 0;
        }
        if (count <= 0) {
            sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
            return;
        }
    }
    b = char_offset(s, n, from);
    e = b + char_offset(s + b, n - b, count);
    sqlite3_result_text(ctx, (const char*)s + b, e - b, SQLITE_TRANSIENT);
}

/* tsql_left(text, n) and tsql_right(text, n): LEFT and RIGHT (SQLite reserves those names). */
static void fn_left(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int n;
    (void)argc;
    if (any_null(2, argv)) return;
    n = sqlite3_value_int(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Invalid length parameter passed to the left function.", -1);
        return;
    }
    result_chars(ctx, argv[0], 0, n);
}

static void fn_right(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int n, total;
    (void)argc;
    if (any_null(2, argv)) return;
    n = sqlite3_value_int(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Invalid length parameter passed to the right function.", -1);
        return;
    }
    total = char_count(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    if (n > total) n = total;
    result_chars(ctx, argv[0], total - n, n);
}

/* substring(text, start, length): the characters at positions start .. start+length-1 that exist (a start
 * below 1 still counts its positions, as in SQL Server). */
static void fn_substring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_int64 start, length;
    if (any_null(argc, argv)) return;
    start = sqlite3_value_int64(argv[1]);
    length = argc > 2 ? sqlite3_value_int64(argv[2]) : 0x3fffffff;
    if (length < 0) {
        sqlite3_result_error(ctx, "Invalid length parameter passed to the substring function.", -1);
        return;
    }
    if (start > 0x3fffffff) start = 0x3fffffff;
    if (length > 0x3fffffff) length = 0x3fffffff;
    if (start < -0x3fffffff) start = -0x3fffffff;
    result_chars(ctx, argv[0], (int)(start - 1), (int)length);
}

static void result_repeat(sqlite3_context* ctx, const char* s, int n, sqlite3_int64 times)
{
    char* out;
    sqlite3_int64 total, k;
    if (times < 0) return;
    total = (sqlite3_int64)n * times;
    if (total > 100000000) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    out = sqlite3_malloc64(total + 1);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    for (k = 0; k < times; k++)
        memcpy(out + k * n, s, n);
    out[total] = 0;
    sqlite3_result_text64(ctx, out, total, sqlite3_free, SQLITE_UTF8);
}

static void fn_space(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (any_null(1, argv)) return;
    result_repeat(ctx, " ", 1, sqlite3_value_int64(argv[0]));
}

static void fn_replicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (any_null(2, argv)) return;
    result_repeat(ctx, (const char*)sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]),
                  sqlite3_value_int64(argv[1]));
}

/* str(number [, length [, decimals]]): right-aligned in length (10), rounded to decimals (0); asterisks
 * when it does not fit. */
static void fn_str(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int length = 10, decimals = 0, n;
    char buf[400];
    double x;
    if (any_null(argc, argv)) return;
    x = sqlite3_value_double(argv[0]);
    if (argc > 1) length = sqlite3_value_int(argv[1]);
    if (argc > 2) decimals = sqlite3_value_int(argv[2]);
    if (length <= 0 || length > 8000) return;
    if (decimals < 0) decimals = 0;
    if (decimals > 16) decimals = 16;
    n = snprintf(buf, sizeof buf, "%.*f", decimals, round_half_away(x, decimals));
    /* Too long: fewer decimals when that fits, else asterisks. */
    while (n > length && decimals > 0) {
        decimals--;
        n = snprintf(buf, sizeof buf, "%.*f", decimals, round_half_away(x, decimals));
    }
    if (n > length) {
        memset(buf, '*', length);
        buf[length] = 0;
        sqlite3_result_text(ctx, buf, length, SQLITE_TRANSIENT);
        return;
    }
    {
        char out[8001];
        memset(out, ' ', length - n);
        memcpy(out + (length - n), buf, n);
        sqlite3_result_text(ctx, out, length, SQLITE_TRANSIENT);
    }
}

/* year/month/day of a stored date ('YYYY-MM-DD...'). */
static int date_part(sqlite3_context* ctx, sqlite3_value* v, int* y, int* m, int* d)
{
    const char* s = (const char*)sqlite3_value_text(v);
    if (s && sscanf(s, "%4d-%2d-%2d", y, m, d) == 3 && *m >= 1 && *m <= 12 && *d >= 1 && *d <= 31) return 1;
    sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
    return 0;
}

static void fn_year(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int y, m, d;
    (void)argc;
    if (!any_null(1, argv) && date_part(ctx, argv[0], &y, &m, &d)) sqlite3_result_int(ctx, y);
}

static void fn_month(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int y, m, d;
    (void)argc;
    if (!any_null(1, argv) && date_part(ctx, argv[0], &y, &m, &d)) sqlite3_result_int(ctx, m);
}

static void fn_day(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int y, m, d;
    (void)argc;
    if (!any_null(1, argv) && date_part(ctx, argv[0], &y, &m, &d)) sqlite3_result_int(ctx, d);
}

/* round(x, n [, truncate]): half away from zero on the decimal value; whole numbers stay whole. */
static void fn_round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int decimals = 0, truncate = 0;
    if (any_null(argc, argv)) return;
    if (argc > 1) decimals = sqlite3_value_int(argv[1]);
    if (argc > 2) truncate = sqlite3_value_int(argv[2]) != 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_int64 x = sqlite3_value_int64(argv[0]);
        if (decimals >= 0 || decimals < -18) {
            sqlite3_result_int64(ctx, decimals >= 0 ? x : 0);
            return;
        }
        {
            sqlite3_int64 p = 1, q, r;
            int k;
            for (k = 0; k < -decimals; k++)
                p *= 10;
            q = x / p;
            r = x % p;
            if (!truncate && (r >= 0 ? r : -r) * 2 >= p) q += x < 0 ? -1 : 1;
            sqlite3_result_int64(ctx, q * p);
        }
        return;
    }
    {
        double x = sqlite3_value_double(argv[0]);
        sqlite3_result_double(ctx, truncate ? truncate_to(x, decimals) : round_half_away(x, decimals));
    }
}

/* LIKE without regard to case (ASCII and Latin-1), with T-SQL's sets: % any run, _ one character,
 * [abc] [a-z] one of, [^abc] none of; an escape character makes the next one literal. */
static int like_match(const unsigned* p, int np, const unsigned* s, int ns, unsigned esc)
{
    int pi = 0, si = 0;
    int star_p = -1, star_s = 0;
    while (si < ns) {
        if (pi < np) {
            unsigned c = p[pi];
            if (c == '%' && c != esc) {
                star_p = ++pi;
                star_s = si;
                continue;
            }
            if (esc && c == esc && pi + 1 < np) {
                if (p[pi + 1] == s[si]) {
                    pi += 2;
                    si++;
                    continue;
                }
            } else if (c == '_') {
                pi++;
                si++;
                continue;
            } else if (c == '[') {
                int q = pi + 1, negate = 0, hit = 0, close;
                if (q < np && p[q] == '^') {
                    negate = 1;
                    q++;
                }
                close = q;
                if (close < np && p[close] == ']') close++;
                while (close < np && p[close] != ']')
                    close++;
                if (close < np) {
                    int r = q;
                    while (r < close) {
                        if (r + 2 < close && p[r + 1] == '-') {
                            if (s[si] >= p[r] && s[si] <= p[r + 2]) hit = 1;
                            r += 3;
                        } else {
                            if (s[si] == p[r]) hit = 1;
                            r++;
                        }
                    }
                    if (hit != negate) {
                        pi = close + 1;
                        si++;
                        continue;
                    }
                } else if (s[si] == '[') {
                    pi++;
                    si++;
                    continue;
                }
            } else if (c == s[si]) {
                pi++;
                si++;
                continue;
            }
        }
        if (star_p >= 0) {
            pi = star_p;
            si = ++star_s;
            continue;
        }
        return 0;
    }
    while (pi < np && p[pi] == '%')
        pi++;
    return pi == np;
}

static void fn_like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int np, ns, result;
    unsigned esc = 0;
    unsigned *p, *s;
    if (any_null(argc, argv)) return;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        int ne = sqlite3_value_bytes(argv[2]), i = 0;
        if (ne == 0 || char_count(e, ne) != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = fold_lower(utf8_next(e, &i, ne));
    }
    p = folded_points(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), &np);
    s = folded_points(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), &ns);
    if (!p || !s) {
        sqlite3_free(p);
        sqlite3_free(s);
        sqlite3_result_error_nomem(ctx);
        return;
    }
    result = like_match(p, np, s, ns, esc);
    sqlite3_free(p);
    sqlite3_free(s);
    sqlite3_result_int(ctx, result);
}

/* ---------------------------------------------------------------------------------------------------------
 * Registration
 */

struct function_def {
    const char* name;
    int args;
    int deterministic;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

static const struct function_def functions[] = {
    {"tsql_add", 2, 1, fn_tsql_add},
    {"getdate", 0, 0, fn_getdate},
    {"len", 1, 1, fn_len},
    {"datalength", 1, 1, fn_datalength},
    {"upper", 1, 1, fn_upper},
    {"lower", 1, 1, fn_lower},
    {"charindex", 2, 1, fn_charindex},
    {"charindex", 3, 1, fn_charindex},
    {"tsql_left", 2, 1, fn_left},
    {"tsql_right", 2, 1, fn_right},
    {"substring", 2, 1, fn_substring},
    {"substring", 3, 1, fn_substring},
    {"space", 1, 1, fn_space},
    {"replicate", 2, 1, fn_replicate},
    {"str", 1, 1, fn_str},
    {"str", 2, 1, fn_str},
    {"str", 3, 1, fn_str},
    {"year", 1, 1, fn_year},
    {"month", 1, 1, fn_month},
    {"day", 1, 1, fn_day},
    {"round", 1, 1, fn_round},
    {"round", 2, 1, fn_round},
    {"round", 3, 1, fn_round},
    {"like", 2, 1, fn_like},
    {"like", 3, 1, fn_like},
};

static int register_all(sqlite3* db)
{
    size_t k;
    int rc = sqlite3_create_collation_v2(db, "ERP", SQLITE_UTF8, 0, erp_compare, 0);
    for (k = 0; rc == SQLITE_OK && k < sizeof functions / sizeof functions[0]; k++) {
        const struct function_def* f = &functions[k];
        rc = sqlite3_create_function_v2(db, f->name, f->args,
                                        SQLITE_UTF8 | (f->deterministic ? SQLITE_DETERMINISTIC : 0), 0, f->fn, 0, 0, 0);
    }
    return rc;
}

#ifdef TORNAVEL_SQLITE_LOADABLE
#ifdef _WIN32
__declspec(dllexport)
#endif
    int sqlite3_tornavelsqlite_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    int rc;
    SQLITE_EXTENSION_INIT2(api);
    rc = register_all(db);
    if (rc != SQLITE_OK && error) *error = sqlite3_mprintf("tornavel_sqlite: registration failed (%d)", rc);
    return rc;
}
#else
int tornavel_sqlite_register(sqlite3* db)
{
    return register_all(db);
}
#endif
