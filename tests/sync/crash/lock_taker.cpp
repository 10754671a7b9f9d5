// The reception lock of one database taken as a console takes it, in a process of its own (which the tests may
// start as another user): it connects to the SQLite database file given as its first argument, takes the lock and
// prints "taken" or "refused: " and why. With a second argument, a file, it then prints "held" and holds the lock
// while that file exists; it lets the lock go when it ends.
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include "erplib/ConexionDatos.h"
#include "sync/ReceptionLock.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lock_taker DATABASE [HOLD_FILE]\n");
        return 2;
    }
    clsConexionDatos& cn = ConexionDatos();
    cn.Servidor = QStringLiteral("sqlite");
    cn.BaseDeDatos = QFile::decodeName(argv[1]);
    cn.Usuario = QStringLiteral("demo");
    cn.Conectar(false, 3, QString(), false, false);
    if (!cn.Conectado()) {
        AdoErrors& errors = cn.Conexion().Errors();
        const QString why = errors.Count() > 0 ? errors.Item(0).Description : QString();
        std::printf("not connected: %s\n", why.toUtf8().constData());
        return 3;
    }
    ReceptionLock lock;
    QString why;
    if (!lock.take(ReceptionLock::kindFor(cn), why)) {
        std::printf("refused: %s\n", why.toUtf8().constData());
        return 0;
    }
    std::printf("taken\n");
    std::fflush(stdout);
    if (argc > 2) {
        std::printf("held\n");
        std::fflush(stdout);
        while (QFile::exists(QFile::decodeName(argv[2])))
            QThread::msleep(10);
    }
    return 0;
}
