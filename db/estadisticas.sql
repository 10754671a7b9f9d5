-- Tornavel statistics database (a second SQLite file beside the ERP database): its configuration
-- table. The program creates the same table when the file is missing. Conventions as in schema.sql.
--   sqlite3 estadisticas.db -cmd '.load build/bin/tornavel_sqlite' < db/estadisticas.sql

CREATE TABLE TA_CONFIGURACION (
    CLAVE            VARCHAR(50)  COLLATE ERP NOT NULL PRIMARY KEY,
    VALOR            VARCHAR(255) COLLATE ERP,
    VALORAUX         VARCHAR(255) COLLATE ERP,
    Grupo            VARCHAR(50)  COLLATE ERP,
    PoliticaNegocio  SMALLINT     DEFAULT 0
);
