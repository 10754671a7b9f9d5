-- Tornavel sample ERP database: tables and views (SQLite).
--
-- Conventions
--   * Text columns carry COLLATE ERP, the collation of our SQLite module tornavel_sqlite: it ignores
--     letter case and leading and trailing blanks, so codes that the ERP stores right-aligned in their
--     width ("  NP", "   1", an article id padded to 25) meet the same codes written without blanks,
--     through the indexes too. Widths are those of the ERP (voucher type 4, branch 4, number 8,
--     IDCOMPROBANTE 13 = branch + number + letter, article id 25, account code 20).
--   * Dates are DATETIME columns holding ISO text 'YYYY-MM-DD HH:MM:SS' (always with the time part,
--     00:00:00 for a bare day), compared as text, without a collation.
--   * Money is NUMERIC(18,4) and quantities NUMERIC(18,4), stored as numbers. Rates and percentages
--     are FLOAT. Flags are SMALLINT 0/1 unless the ERP keeps them as text ("SI"/"NO").
--   * Keys are PRIMARY KEY or UNIQUE constraints, so a duplicate raises an error the program sees.
--     Detail rows of a voucher go with their header (ON DELETE CASCADE, effective when the connection
--     has PRAGMA foreign_keys=ON).
--   * Text columns that the program fills from outside data carry length checks, as the server of the ERP
--     refuses a value wider than its column.
--   * Names starting V_TA_, V_MA_, VT_, VE_ and STK_ that are only read are views over the TA_ and MA_
--     tables. V_TA_CPTE (numbering series) is a table: the program updates it.
--   * The file holds plain statements, each ending with a semicolon at the end of its line, and no
--     triggers, so a simple statement splitter can run it.
--
-- Building a database with the sqlite3 tool (the module gives the ERP collation and the T-SQL
-- functions, so it must be loaded first):
--   sqlite3 erp.db -cmd '.load build/bin/tornavel_sqlite' < db/schema.sql
--   sqlite3 erp.db -cmd '.load build/bin/tornavel_sqlite' < db/demo.sql
-- Opening it later takes the same -cmd argument.

-- ---------------------------------------------------------------------------------------------------
-- Configuration, logs and users
-- ---------------------------------------------------------------------------------------------------

CREATE TABLE TA_CONFIGURACION (
    CLAVE            VARCHAR(50)  COLLATE ERP NOT NULL PRIMARY KEY,
    VALOR            VARCHAR(255) COLLATE ERP,
    VALORAUX         VARCHAR(255) COLLATE ERP,
    Grupo            VARCHAR(50)  COLLATE ERP,
    PoliticaNegocio  SMALLINT     DEFAULT 0
);

-- One row per failed SQL batch. The seven columns stay first and in this order.
CREATE TABLE AUX_ERR (
    Proceso      VARCHAR(255) COLLATE ERP,
    Fecha        DATETIME,
    Error        INTEGER,
    Descripcion  VARCHAR(250) COLLATE ERP CHECK (length(Descripcion) <= 250),
    SQL          TEXT         COLLATE ERP,
    PC           VARCHAR(100) COLLATE ERP,
    Usuario      VARCHAR(100) COLLATE ERP
);

-- Access log: one row per start of a window that runs the start-up service.
CREATE TABLE Control_Acceso (
    ID       INTEGER      PRIMARY KEY AUTOINCREMENT,
    Fecha    DATETIME     DEFAULT (datetime('now', 'localtime')),
    Usuario  VARCHAR(100) COLLATE ERP,
    PC       VARCHAR(100) COLLATE ERP,
    Proceso  VARCHAR(255) COLLATE ERP,
    Caja     VARCHAR(4)   COLLATE ERP
);
CREATE INDEX IX_Control_Acceso_Fecha ON Control_Acceso (Fecha);

-- sucot / letot: default branch and letter of the user. UNEGOCIO: business unit of the user.
-- V_Descuentos: whether the user may change discounts and VAT rates ("SI"/"NO").
CREATE TABLE TA_USUARIOS (
    Nombre          VARCHAR(50)  COLLATE ERP NOT NULL PRIMARY KEY,
    NombreCompleto  VARCHAR(100) COLLATE ERP,
    Grupo           VARCHAR(20)  COLLATE ERP,
    sucot           VARCHAR(4)   COLLATE ERP,
    letot           VARCHAR(1)   COLLATE ERP,
    UNEGOCIO        VARCHAR(4)   COLLATE ERP,
    V_Descuentos    VARCHAR(2)   COLLATE ERP DEFAULT 'NO'
);

-- ---------------------------------------------------------------------------------------------------
-- Organisation: business units, depots, salesmen, sale conditions, banks, taxes, currencies
-- ---------------------------------------------------------------------------------------------------

CREATE TABLE TA_UNIDADNEGOCIO (
    CODIGO       VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP
);

CREATE TABLE TA_DEPOSITO (
    IDDEPOSITO   VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP,
    UNEGOCIO     VARCHAR(4)  COLLATE ERP
);

CREATE TABLE TA_VENDEDORES (
    IDVENDEDOR    VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    NOMBRE        VARCHAR(50) COLLATE ERP,
    TELEFONO      VARCHAR(50) COLLATE ERP,
    Dada_De_Baja  SMALLINT    DEFAULT 0
);

-- Sale and purchase conditions.
CREATE TABLE TA_CPRA_VTA (
    IDCOND_CPRA_VTA  VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION      VARCHAR(50) COLLATE ERP,
    DIAS             INTEGER     DEFAULT 0
);

CREATE TABLE TA_TECNICOS (
    IDTECNICO  VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    NOMBRE     VARCHAR(50) COLLATE ERP
);

-- Service tasks. EXENTO holds "0" or "1".
CREATE TABLE TA_TAREAS (
    IDTAREA      VARCHAR(10)   COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100)  COLLATE ERP,
    EXENTO       VARCHAR(1)    COLLATE ERP DEFAULT '0',
    VALORHORA    NUMERIC(18,4) DEFAULT 0
);

CREATE TABLE TA_BANCOS (
    IDBANCO      VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP
);

-- Perceptions (VAT and gross income) charged on sales: rate in percent and the untaxed minimum.
CREATE TABLE TA_PERCEPCION (
    IDPERCEPCION       VARCHAR(4)    COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION        VARCHAR(50)   COLLATE ERP,
    PERCEPCION         FLOAT         DEFAULT 0,
    MINIMONOIMPONIBLE  NUMERIC(18,4) DEFAULT 0
);

-- Currencies. CODIGO "   1" is the local currency.
CREATE TABLE TA_MONEDAS (
    CODIGO       VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP,
    SIMBOLO      VARCHAR(5)  COLLATE ERP
);

-- Exchange rates by day: column MONEDAn holds the rate of currency n in local currency.
CREATE TABLE TA_COTIZACION (
    ID          INTEGER       PRIMARY KEY AUTOINCREMENT,
    FECHA_HORA  DATETIME      NOT NULL UNIQUE,
    MONEDA2     NUMERIC(18,4),
    MONEDA3     NUMERIC(18,4),
    MONEDA4     NUMERIC(18,4),
    MONEDA5     NUMERIC(18,4)
);

-- ---------------------------------------------------------------------------------------------------
-- Payment dialogs: card instalment plans and provinces
-- ---------------------------------------------------------------------------------------------------

-- Instalment plans of the card accounts: for card account CUENTA (MA_CUENTAS.CODIGO), paying in
-- DENOMINACION instalments carries a surcharge of Recargo percent.
CREATE TABLE TA_MONEDAS_BILLETE (
    CUENTA        VARCHAR(20) COLLATE ERP NOT NULL,
    DENOMINACION  INTEGER     NOT NULL,
    Recargo       FLOAT       DEFAULT 0,
    PRIMARY KEY (CUENTA, DENOMINACION)
);

-- Provinces (states). CODIGO is stored right-aligned in 4, as MA_CUENTASADIC.PROVINCIA holds it.
CREATE TABLE TA_ESTADOS (
    CODIGO       VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP
);

-- ---------------------------------------------------------------------------------------------------
-- Chart of accounts, customers and suppliers
-- ---------------------------------------------------------------------------------------------------

-- Every ledger account. Customers are the accounts under 11201, suppliers those under 21101.
-- MEDIODEPAGO: the payment kind of a payment-means account (EF cash, CH cheque or bank, TJ card, ...).
CREATE TABLE MA_CUENTAS (
    CODIGO          VARCHAR(20)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION     VARCHAR(100) COLLATE ERP,
    CODIGOOPCIONAL  VARCHAR(20)  COLLATE ERP,
    MEDIODEPAGO     VARCHAR(2)   COLLATE ERP,
    IMPUTABLE       SMALLINT     DEFAULT 1,
    Dada_De_Baja    SMALLINT     DEFAULT 0
);
CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (CODIGOOPCIONAL);

-- Customer and supplier data of an account. IVA: VAT condition (1 registered, 4 exempt, 5 final
-- consumer). CLASE / IDLISTA: price class and price list. IDVENDEDOR: the own salesman of the account.
CREATE TABLE MA_CUENTASADIC (
    CODIGO            VARCHAR(20)  COLLATE ERP NOT NULL PRIMARY KEY REFERENCES MA_CUENTAS (CODIGO),
    CALLE             VARCHAR(50)  COLLATE ERP,
    NUMERO            VARCHAR(10)  COLLATE ERP,
    PISO              VARCHAR(5)   COLLATE ERP,
    DEPARTAMENTO      VARCHAR(5)   COLLATE ERP,
    LOCALIDAD         VARCHAR(50)  COLLATE ERP,
    PROVINCIA         VARCHAR(4)   COLLATE ERP,
    CPOSTAL           VARCHAR(10)  COLLATE ERP,
    TELEFONO          VARCHAR(100) COLLATE ERP,
    CONTACTO          VARCHAR(50)  COLLATE ERP,
    DOCUMENTO_TIPO    VARCHAR(4)   COLLATE ERP,
    NUMERO_DOCUMENTO  VARCHAR(13)  COLLATE ERP,
    IVA               VARCHAR(4)   COLLATE ERP,
    ZONA              VARCHAR(50)  COLLATE ERP,
    IdVendedor        VARCHAR(4)   COLLATE ERP,
    CLASE             SMALLINT     DEFAULT 1,
    IDLISTA           VARCHAR(4)   COLLATE ERP,
    IDCOND_CPRA_VTA   VARCHAR(4)   COLLATE ERP
);

-- Current balance of an account.
CREATE TABLE MA_CUENTAS_SALDOS (
    CUENTA     VARCHAR(20)   COLLATE ERP NOT NULL PRIMARY KEY,
    SALDO      NUMERIC(18,4) DEFAULT 0,
    FECHA      DATETIME
);

-- Accounts (payment means) that each user group may use.
CREATE TABLE MA_CUENTAS_USUARIOS (
    Cuenta     VARCHAR(20) COLLATE ERP NOT NULL,
    GrupoUser  VARCHAR(20) COLLATE ERP NOT NULL,
    PRIMARY KEY (Cuenta, GrupoUser)
);
CREATE INDEX IX_MA_CUENTAS_USUARIOS_Grupo ON MA_CUENTAS_USUARIOS (GrupoUser, Cuenta);

CREATE TABLE MA_CONTACTOS (
    ID                 INTEGER      PRIMARY KEY AUTOINCREMENT,
    CUENTA             VARCHAR(20)  COLLATE ERP,
    Nombre_y_Apellido  VARCHAR(100) COLLATE ERP,
    Domicilio          VARCHAR(100) COLLATE ERP,
    Localidad          VARCHAR(50)  COLLATE ERP,
    Telefono           VARCHAR(50)  COLLATE ERP
);

-- Purchase conditions of a supplier: five cascaded discounts.
CREATE TABLE C_PROVEEDORES_CCOMPRA (
    IDPROVEEDOR      VARCHAR(20) COLLATE ERP NOT NULL,
    IDCOND_CPRA_VTA  VARCHAR(4)  COLLATE ERP NOT NULL,
    PorDto1          FLOAT       DEFAULT 0,
    PorDto2          FLOAT       DEFAULT 0,
    PorDto3          FLOAT       DEFAULT 0,
    PorDto4          FLOAT       DEFAULT 0,
    PorDto5          FLOAT       DEFAULT 0,
    PRIMARY KEY (IDPROVEEDOR, IDCOND_CPRA_VTA)
);

-- ---------------------------------------------------------------------------------------------------
-- Articles, price lists and stock
-- ---------------------------------------------------------------------------------------------------

CREATE TABLE TA_FAMILIAS (
    IDFAMILIA    VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP
);

CREATE TABLE TA_MARCAS (
    IDMARCA      VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP
);

-- Article master. IDARTICULO is stored right-aligned in 25 characters. CODIGOBARRA is the unit
-- barcode, CODIGOBARRADUN the bulk barcode (unit UD_TTE), CODIGOBARRA1..4 alternative barcodes (units
-- UMCB1..4). CODIGOARTPROVEEDOR is the code of the article at its usual supplier CUENTAPROVEEDOR. IDTIPO is
-- the business unit that sells the article. TASAIVA is the VAT rate, EXENTO marks a VAT-exempt article,
-- IMPUESTOS the internal taxes per unit.
CREATE TABLE MA_ARTICULOS (
    IDARTICULO          CHAR(25)      COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION         VARCHAR(100)  COLLATE ERP,
    IDUNIDAD            VARCHAR(4)    COLLATE ERP,
    UD_TTE              VARCHAR(4)    COLLATE ERP,
    CODIGOBARRA         VARCHAR(25)   COLLATE ERP,
    CODIGOBARRADUN      VARCHAR(25)   COLLATE ERP,
    CODIGOBARRA1        VARCHAR(25)   COLLATE ERP,
    CODIGOBARRA2        VARCHAR(25)   COLLATE ERP,
    CODIGOBARRA3        VARCHAR(25)   COLLATE ERP,
    CODIGOBARRA4        VARCHAR(25)   COLLATE ERP,
    UMCB1               VARCHAR(4)    COLLATE ERP,
    UMCB2               VARCHAR(4)    COLLATE ERP,
    UMCB3               VARCHAR(4)    COLLATE ERP,
    UMCB4               VARCHAR(4)    COLLATE ERP,
    CODIGOARTPROVEEDOR  VARCHAR(25)   COLLATE ERP,
    CUENTAPROVEEDOR     VARCHAR(20)   COLLATE ERP,
    IDFAMILIA           VARCHAR(4)    COLLATE ERP,
    IDMARCA             VARCHAR(4)    COLLATE ERP,
    IDTIPO              VARCHAR(4)    COLLATE ERP,
    TASAIVA             FLOAT         DEFAULT 21,
    EXENTO              SMALLINT      DEFAULT 0,
    IMPUESTOS           NUMERIC(18,4) DEFAULT 0,
    COSTO               NUMERIC(18,4) DEFAULT 0,
    MONEDA              VARCHAR(4)    COLLATE ERP DEFAULT '1',
    Dada_De_Baja        SMALLINT      DEFAULT 0
);
CREATE INDEX IX_MA_ARTICULOS_CodigoBarra ON MA_ARTICULOS (CODIGOBARRA);
CREATE INDEX IX_MA_ARTICULOS_CodigoBarraDun ON MA_ARTICULOS (CODIGOBARRADUN);
CREATE INDEX IX_MA_ARTICULOS_CodigoBarra1 ON MA_ARTICULOS (CODIGOBARRA1);
CREATE INDEX IX_MA_ARTICULOS_CodigoBarra2 ON MA_ARTICULOS (CODIGOBARRA2);
CREATE INDEX IX_MA_ARTICULOS_CodigoBarra3 ON MA_ARTICULOS (CODIGOBARRA3);
CREATE INDEX IX_MA_ARTICULOS_CodigoBarra4 ON MA_ARTICULOS (CODIGOBARRA4);
CREATE INDEX IX_MA_ARTICULOS_Proveedor ON MA_ARTICULOS (CODIGOARTPROVEEDOR, CUENTAPROVEEDOR);
CREATE INDEX IX_MA_ARTICULOS_Descripcion ON MA_ARTICULOS (DESCRIPCION);

-- Price lists: TIPOLISTA "V" sales, "C" purchases. CONIVA: the prices of the list include VAT.
-- List "0001" of type "V" is the base list that the article view shows.
CREATE TABLE TA_LISTAS (
    IDLISTA      VARCHAR(4)  COLLATE ERP NOT NULL,
    TIPOLISTA    VARCHAR(1)  COLLATE ERP NOT NULL,
    DESCRIPCION  VARCHAR(50) COLLATE ERP,
    IDMONEDA     VARCHAR(4)  COLLATE ERP DEFAULT '1',
    CONIVA       SMALLINT    DEFAULT 0,
    PRIMARY KEY (IDLISTA, TIPOLISTA)
);

-- Prices of an article in a list. PRECIO1..PRECIO8 are the price classes, PRECIO9 and PRECIO10 the
-- prices of the quantity offers from CANTIDADOF2 and CANTIDADOF3 units. FHOFERTADESDE/HASTA is the
-- window of the offer class, FHDTODESDE/HASTA the window of the discounts DTO4..DTO9 and surcharges
-- REC1..REC3. IDARTICULOPROVEEDOR is the code of the article at the supplier in a purchase list.
CREATE TABLE MA_PRECIOS (
    IDLISTA              VARCHAR(4)    COLLATE ERP NOT NULL,
    TIPOLISTA            VARCHAR(1)    COLLATE ERP NOT NULL,
    IDARTICULO           CHAR(25)      COLLATE ERP NOT NULL REFERENCES MA_ARTICULOS (IDARTICULO),
    IDARTICULOPROVEEDOR  VARCHAR(25)   COLLATE ERP,
    PRECIO1              NUMERIC(18,4) DEFAULT 0,
    PRECIO2              NUMERIC(18,4) DEFAULT 0,
    PRECIO3              NUMERIC(18,4) DEFAULT 0,
    PRECIO4              NUMERIC(18,4) DEFAULT 0,
    PRECIO5              NUMERIC(18,4) DEFAULT 0,
    PRECIO6              NUMERIC(18,4) DEFAULT 0,
    PRECIO7              NUMERIC(18,4) DEFAULT 0,
    PRECIO8              NUMERIC(18,4) DEFAULT 0,
    PRECIO9              NUMERIC(18,4) DEFAULT 0,
    PRECIO10             NUMERIC(18,4) DEFAULT 0,
    FHOFERTADESDE        DATETIME,
    FHOFERTAHASTA        DATETIME,
    CANTIDADOF2          NUMERIC(18,4) DEFAULT 0,
    CANTIDADOF3          NUMERIC(18,4) DEFAULT 0,
    FHDTODESDE           DATETIME,
    FHDTOHASTA           DATETIME,
    DTO4                 FLOAT         DEFAULT 0,
    DTO5                 FLOAT         DEFAULT 0,
    DTO6                 FLOAT         DEFAULT 0,
    DTO7                 FLOAT         DEFAULT 0,
    DTO8                 FLOAT         DEFAULT 0,
    DTO9                 FLOAT         DEFAULT 0,
    REC1                 FLOAT         DEFAULT 0,
    REC2                 FLOAT         DEFAULT 0,
    REC3                 FLOAT         DEFAULT 0,
    PRIMARY KEY (IDLISTA, TIPOLISTA, IDARTICULO),
    FOREIGN KEY (IDLISTA, TIPOLISTA) REFERENCES TA_LISTAS (IDLISTA, TIPOLISTA)
);
CREATE INDEX IX_MA_PRECIOS_Articulo ON MA_PRECIOS (IDARTICULO);
CREATE INDEX IX_MA_PRECIOS_ArticuloProveedor ON MA_PRECIOS (IDARTICULOPROVEEDOR, IDLISTA, TIPOLISTA);

-- Stock of an article in a depot.
CREATE TABLE STK_EXISTENCIAS (
    IDARTICULO   CHAR(25)      COLLATE ERP NOT NULL REFERENCES MA_ARTICULOS (IDARTICULO),
    IDDEPOSITO   VARCHAR(4)    COLLATE ERP NOT NULL REFERENCES TA_DEPOSITO (IDDEPOSITO),
    STOCK        NUMERIC(18,4) DEFAULT 0,
    PUNTOPEDIDO  NUMERIC(18,4) DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IDDEPOSITO)
);
CREATE INDEX IX_STK_EXISTENCIAS_Deposito ON STK_EXISTENCIAS (IDDEPOSITO);

CREATE TABLE MA_MANTENIMIENTOS (
    CODIGO       VARCHAR(10)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE ERP
);

-- ---------------------------------------------------------------------------------------------------
-- Voucher types and numbering series
-- ---------------------------------------------------------------------------------------------------

CREATE TABLE TA_COMPROBANTES (
    CODIGO       VARCHAR(4)  COLLATE ERP NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE ERP
);

-- Numbering series (chequebooks): one row per voucher type and chequebook. CODIGO is the voucher type
-- right-aligned in 4. LETRAS lists the letters served, written together. For each letter L:
-- L_SUC_DEFAULT the branch, L_ULTIMO_NRO the last number used, L_NRO_HASTA the last number allowed,
-- LVence the expiry. UNEGOCIO empty or Null: any business unit.
CREATE TABLE V_TA_CPTE (
    CODIGO              VARCHAR(4)  COLLATE ERP NOT NULL,
    TALONARIO           INTEGER     NOT NULL,
    DESCRIPCION         VARCHAR(50) COLLATE ERP,
    UNEGOCIO            VARCHAR(4)  COLLATE ERP,
    LETRAS              VARCHAR(10) COLLATE ERP,
    Modificanumeracion  VARCHAR(5)  COLLATE ERP DEFAULT 'NO',
    A_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    A_ULTIMO_NRO        INTEGER     DEFAULT 0,
    A_NRO_HASTA         INTEGER     DEFAULT 99999999,
    AVence              DATETIME,
    B_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    B_ULTIMO_NRO        INTEGER     DEFAULT 0,
    B_NRO_HASTA         INTEGER     DEFAULT 99999999,
    BVence              DATETIME,
    C_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    C_ULTIMO_NRO        INTEGER     DEFAULT 0,
    C_NRO_HASTA         INTEGER     DEFAULT 99999999,
    CVence              DATETIME,
    E_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    E_ULTIMO_NRO        INTEGER     DEFAULT 0,
    E_NRO_HASTA         INTEGER     DEFAULT 99999999,
    EVence              DATETIME,
    M_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    M_ULTIMO_NRO        INTEGER     DEFAULT 0,
    M_NRO_HASTA         INTEGER     DEFAULT 99999999,
    MVence              DATETIME,
    R_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    R_ULTIMO_NRO        INTEGER     DEFAULT 0,
    R_NRO_HASTA         INTEGER     DEFAULT 99999999,
    RVence              DATETIME,
    X_SUC_DEFAULT       VARCHAR(4)  COLLATE ERP,
    X_ULTIMO_NRO        INTEGER     DEFAULT 0,
    X_NRO_HASTA         INTEGER     DEFAULT 99999999,
    XVence              DATETIME,
    PRIMARY KEY (CODIGO, TALONARIO)
);
CREATE INDEX IX_V_TA_CPTE_Sucursal ON V_TA_CPTE (CODIGO, A_SUC_DEFAULT);

-- ---------------------------------------------------------------------------------------------------
-- Sales vouchers (orders, invoices, credit notes, receipts, ...)
-- ---------------------------------------------------------------------------------------------------

-- Voucher header, keyed by TC + IDCOMPROBANTE (branch 4 + number 8 + letter 1). Orders received from
-- the handhelds carry the order number of the device in NROCOMPROBANTEASOCIADO, the reception number in
-- TRANSMISION and the zone of the customer in IDPALM. IMPORTE is the voucher total.
CREATE TABLE V_MV_CPTE (
    IDCOMPROBANTE             VARCHAR(13)   COLLATE ERP NOT NULL CHECK (length(IDCOMPROBANTE) <= 13),
    IDCOMPLEMENTO             INTEGER       DEFAULT 0,
    TC                        VARCHAR(4)    COLLATE ERP NOT NULL CHECK (length(TC) <= 4),
    CUENTA                    VARCHAR(20)   COLLATE ERP CHECK (length(CUENTA) <= 20),
    NOMBRE                    VARCHAR(50)   COLLATE ERP CHECK (length(NOMBRE) <= 50),
    DOMICILIO                 VARCHAR(50)   COLLATE ERP CHECK (length(DOMICILIO) <= 50),
    TELEFONO                  VARCHAR(100)  COLLATE ERP CHECK (length(TELEFONO) <= 100),
    LOCALIDAD                 VARCHAR(50)   COLLATE ERP CHECK (length(LOCALIDAD) <= 50),
    IDPROVINCIA               VARCHAR(4)    COLLATE ERP CHECK (length(IDPROVINCIA) <= 4),
    CODIGOPOSTAL              VARCHAR(10)   COLLATE ERP CHECK (length(CODIGOPOSTAL) <= 10),
    DOCUMENTOTIPO             VARCHAR(4)    COLLATE ERP CHECK (length(DOCUMENTOTIPO) <= 4),
    DOCUMENTONUMERO           VARCHAR(13)   COLLATE ERP CHECK (length(DOCUMENTONUMERO) <= 13),
    CONDICIONIVA              VARCHAR(4)    COLLATE ERP CHECK (length(CONDICIONIVA) <= 4),
    IDPALM                    VARCHAR(50)   COLLATE ERP CHECK (length(IDPALM) <= 50),
    IDVENDEDOR                VARCHAR(4)    COLLATE ERP CHECK (length(IDVENDEDOR) <= 4),
    FECHA                     DATETIME,
    IDCOND_CPRA_VTA           VARCHAR(4)    COLLATE ERP CHECK (length(IDCOND_CPRA_VTA) <= 4),
    NROCOMPROBANTEASOCIADO    VARCHAR(50)   COLLATE ERP CHECK (length(NROCOMPROBANTEASOCIADO) <= 50),
    FECHAESTFIN               DATETIME,
    FECHAESTINICIO            DATETIME,
    COMENTARIOS               VARCHAR(100)  COLLATE ERP CHECK (length(COMENTARIOS) <= 100),
    OBSERVACIONES             VARCHAR(255)  COLLATE ERP CHECK (length(OBSERVACIONES) <= 255),
    SUCURSAL                  VARCHAR(4)    COLLATE ERP CHECK (length(SUCURSAL) <= 4),
    NUMERO                    VARCHAR(8)    COLLATE ERP CHECK (length(NUMERO) <= 8),
    LETRA                     VARCHAR(1)    COLLATE ERP CHECK (length(LETRA) <= 1),
    MONEDA                    VARCHAR(4)    COLLATE ERP CHECK (length(MONEDA) <= 4),
    COTIZACION                NUMERIC(18,4) DEFAULT 1,
    TRANSMISION               INTEGER,
    UNEGOCIO                  VARCHAR(4)    COLLATE ERP CHECK (length(UNEGOCIO) <= 4),
    CLASEPRECIO               SMALLINT,
    IDLISTA                   VARCHAR(4)    COLLATE ERP CHECK (length(IDLISTA) <= 4),
    USUARIO                   VARCHAR(50)   COLLATE ERP,
    MATRICULA                 VARCHAR(20)   COLLATE ERP,
    MODELO                    VARCHAR(50)   COLLATE ERP,
    SERIE                     VARCHAR(50)   COLLATE ERP,
    NROORDENDETRABAJO         VARCHAR(13)   COLLATE ERP,
    ANULADA                   SMALLINT      DEFAULT 0,
    FINALIZADO                SMALLINT      DEFAULT 0,
    IMPORTE_S_IVA             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO1            FLOAT         DEFAULT 0,
    IMPDESCUENTO1             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO2            FLOAT         DEFAULT 0,
    IMPDESCUENTO2             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO3            FLOAT         DEFAULT 0,
    IMPDESCUENTO3             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO4            FLOAT         DEFAULT 0,
    IMPDESCUENTO4             NUMERIC(18,4) DEFAULT 0,
    NETOGRAVADO               NUMERIC(18,4) DEFAULT 0,
    IMPORTEIMPUESTOSINTERNOS  NUMERIC(18,4) DEFAULT 0,
    ALICIVA                   FLOAT         DEFAULT 0,
    IMPORTEIVA                NUMERIC(18,4) DEFAULT 0,
    ALICIVA2                  FLOAT         DEFAULT 0,
    IMPORTEIVA2               NUMERIC(18,4) DEFAULT 0,
    ALICIVA3                  FLOAT         DEFAULT 0,
    IMPIVA3                   NUMERIC(18,4) DEFAULT 0,
    ALICIVA4                  FLOAT         DEFAULT 0,
    IMPIVA4                   NUMERIC(18,4) DEFAULT 0,
    ALICIVAREC                FLOAT         DEFAULT 0,
    IMPORTEIVAREC             NUMERIC(18,4) DEFAULT 0,
    RETIVA_IMPORTE            NUMERIC(18,4) DEFAULT 0,
    RETIBR_IMPORTE            NUMERIC(18,4) DEFAULT 0,
    RETGAN_IMPORTE            NUMERIC(18,4) DEFAULT 0,
    IMPORTEINSUMOS            NUMERIC(18,4) DEFAULT 0,
    IMPORTE                   NUMERIC(18,4) DEFAULT 0,
    PRIMARY KEY (TC, IDCOMPROBANTE)
);
CREATE INDEX IX_V_MV_CPTE_NroAsociado ON V_MV_CPTE (TC, NROCOMPROBANTEASOCIADO);
CREATE INDEX IX_V_MV_CPTE_Transmision ON V_MV_CPTE (TRANSMISION);
CREATE INDEX IX_V_MV_CPTE_Fecha ON V_MV_CPTE (TC, FECHA);
CREATE INDEX IX_V_MV_CPTE_Cuenta ON V_MV_CPTE (CUENTA);
CREATE INDEX IX_V_MV_CPTE_Vendedor ON V_MV_CPTE (IDVENDEDOR);

-- Article lines of a sales voucher. IDARTICULO right-aligned in 25. IMPORTE is the unit price with VAT
-- where the letter adds it, IMPORTE_S_IVA the unit price without VAT, TOTAL the line amount.
CREATE TABLE V_MV_CPTEINSUMOS (
    ID             INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)    COLLATE ERP NOT NULL CHECK (length(TC) <= 4),
    IDCOMPROBANTE  VARCHAR(13)   COLLATE ERP NOT NULL CHECK (length(IDCOMPROBANTE) <= 13),
    IDCOMPLEMENTO  INTEGER       DEFAULT 0,
    IDARTICULO     CHAR(25)      COLLATE ERP CHECK (length(IDARTICULO) <= 25),
    DESCRIPCION    VARCHAR(100)  COLLATE ERP CHECK (length(DESCRIPCION) <= 100),
    CANTIDAD       NUMERIC(18,4) DEFAULT 0,
    CANTIDADUD     NUMERIC(18,4) DEFAULT 0,
    ALICIVA        FLOAT         DEFAULT 0,
    IMPORTE        NUMERIC(18,4) DEFAULT 0,
    IMPORTE_S_IVA  NUMERIC(18,4) DEFAULT 0,
    IMPORTEDTO     NUMERIC(18,4) DEFAULT 0,
    TOTAL          NUMERIC(18,4) DEFAULT 0,
    IDUNIDAD       VARCHAR(4)    COLLATE ERP CHECK (length(IDUNIDAD) <= 4),
    IDUNIDADBASE   VARCHAR(4)    COLLATE ERP CHECK (length(IDUNIDADBASE) <= 4),
    COSTO          NUMERIC(18,4) DEFAULT 0,
    EXENTO         SMALLINT      DEFAULT 0,
    IDCAJA         VARCHAR(4)    COLLATE ERP CHECK (length(IDCAJA) <= 4),
    FOREIGN KEY (TC, IDCOMPROBANTE) REFERENCES V_MV_CPTE (TC, IDCOMPROBANTE) ON DELETE CASCADE
);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Cpte ON V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Articulo ON V_MV_CPTEINSUMOS (IDARTICULO);

-- Labour lines. HORAS counts minutes.
CREATE TABLE V_MV_CPTETAREAS (
    ID             INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)   COLLATE ERP NOT NULL,
    IDCOMPLEMENTO  INTEGER       DEFAULT 0,
    IDTAREA        VARCHAR(10)   COLLATE ERP,
    DESCRIPCION    VARCHAR(100)  COLLATE ERP,
    HORAS          NUMERIC(18,4) DEFAULT 0,
    VALORHORA      NUMERIC(18,4) DEFAULT 0,
    TOTAL          NUMERIC(18,4) DEFAULT 0,
    FOREIGN KEY (TC, IDCOMPROBANTE) REFERENCES V_MV_CPTE (TC, IDCOMPROBANTE) ON DELETE CASCADE
);
CREATE INDEX IX_V_MV_CPTETAREAS_Cpte ON V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO);

-- Remarks with an amount.
CREATE TABLE V_MV_CPTE_OBSERV (
    ID             INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)   COLLATE ERP NOT NULL,
    IDCOMPLEMENTO  INTEGER       DEFAULT 0,
    TIPO_OBS       VARCHAR(10)   COLLATE ERP,
    OBSERVACION    VARCHAR(255)  COLLATE ERP,
    IMPORTE        NUMERIC(18,4) DEFAULT 0,
    FOREIGN KEY (TC, IDCOMPROBANTE) REFERENCES V_MV_CPTE (TC, IDCOMPROBANTE) ON DELETE CASCADE
);
CREATE INDEX IX_V_MV_CPTE_OBSERV_Cpte ON V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO);

-- Action history of any voucher (sales, purchases, stock, entries): TIPO_ACCION "A" created,
-- "B" removed, "M" changed. It outlives the voucher, so it has no foreign key.
CREATE TABLE V_MV_CPTEACCIONES (
    ID             INTEGER      PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)   COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)  COLLATE ERP NOT NULL,
    IDCOMPLEMENTO  INTEGER      DEFAULT 0,
    Tipo_Reg       VARCHAR(4)   COLLATE ERP,
    Mes_Operativo  INTEGER,
    NumeroAsiento  INTEGER,
    TIPO_ACCION    VARCHAR(1)   COLLATE ERP,
    FECHAHORA      DATETIME,
    USUARIO        VARCHAR(50)  COLLATE ERP,
    PC             VARCHAR(100) COLLATE ERP,
    SYSTEMUSER     VARCHAR(100) COLLATE ERP
);
CREATE INDEX IX_V_MV_CPTEACCIONES_Cpte ON V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO);

-- Control rows of voucher numbers handed out.
CREATE TABLE V_MV_CTROL_CPTE (
    TC        VARCHAR(4)  COLLATE ERP NOT NULL,
    SUCURSAL  VARCHAR(4)  COLLATE ERP NOT NULL,
    NUMERO    VARCHAR(8)  COLLATE ERP NOT NULL,
    LETRA     VARCHAR(4)  COLLATE ERP NOT NULL,
    FECHA     DATETIME,
    USUARIO   VARCHAR(50) COLLATE ERP,
    PRIMARY KEY (TC, SUCURSAL, NUMERO, LETRA)
);

-- ---------------------------------------------------------------------------------------------------
-- Purchase vouchers and purchase requests
-- ---------------------------------------------------------------------------------------------------

-- Purchase voucher header. The own numbers of suppliers may repeat between suppliers, so the supplier
-- account is part of the key.
CREATE TABLE C_MV_CPTE (
    IDCOMPROBANTE             VARCHAR(13)   COLLATE ERP NOT NULL,
    TC                        VARCHAR(4)    COLLATE ERP NOT NULL,
    CUENTA                    VARCHAR(20)   COLLATE ERP NOT NULL,
    SUCURSAL                  VARCHAR(4)    COLLATE ERP,
    NUMERO                    VARCHAR(8)    COLLATE ERP,
    LETRA                     VARCHAR(1)    COLLATE ERP,
    NOMBRE                    VARCHAR(50)   COLLATE ERP,
    DOMICILIO                 VARCHAR(50)   COLLATE ERP,
    LOCALIDAD                 VARCHAR(50)   COLLATE ERP,
    CODIGOPOSTAL              VARCHAR(10)   COLLATE ERP,
    TELEFONO                  VARCHAR(100)  COLLATE ERP,
    FECHA                     DATETIME,
    IDCOND_CPRA_VTA           VARCHAR(4)    COLLATE ERP,
    COMENTARIOS               VARCHAR(100)  COLLATE ERP,
    OBSERVACIONES             VARCHAR(255)  COLLATE ERP,
    UNEGOCIO                  VARCHAR(4)    COLLATE ERP,
    MONEDA                    VARCHAR(4)    COLLATE ERP,
    COTIZACION                NUMERIC(18,4) DEFAULT 1,
    USUARIO                   VARCHAR(50)   COLLATE ERP,
    ANULADA                   SMALLINT      DEFAULT 0,
    IMPORTE_S_IVA             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO1            FLOAT         DEFAULT 0,
    IMPDESCUENTO1             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO2            FLOAT         DEFAULT 0,
    IMPDESCUENTO2             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO3            FLOAT         DEFAULT 0,
    IMPDESCUENTO3             NUMERIC(18,4) DEFAULT 0,
    PORCDESCUENTO4            FLOAT         DEFAULT 0,
    IMPDESCUENTO4             NUMERIC(18,4) DEFAULT 0,
    IMPORTEIMPUESTOSINTERNOS  NUMERIC(18,4) DEFAULT 0,
    ALICIVA                   FLOAT         DEFAULT 0,
    IMPORTEIVA                NUMERIC(18,4) DEFAULT 0,
    ALICIVA2                  FLOAT         DEFAULT 0,
    IMPORTEIVA2               NUMERIC(18,4) DEFAULT 0,
    ALICIVAREC                FLOAT         DEFAULT 0,
    IMPORTEIVAREC             NUMERIC(18,4) DEFAULT 0,
    IMPORTE                   NUMERIC(18,4) DEFAULT 0,
    PRIMARY KEY (TC, IDCOMPROBANTE, CUENTA)
);
CREATE INDEX IX_C_MV_CPTE_Numero ON C_MV_CPTE (TC, SUCURSAL, LETRA, NUMERO);
CREATE INDEX IX_C_MV_CPTE_Cuenta ON C_MV_CPTE (CUENTA);

CREATE TABLE C_MV_CPTEINSUMOS (
    ID             INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)   COLLATE ERP NOT NULL,
    CUENTA         VARCHAR(20)   COLLATE ERP NOT NULL,
    IDARTICULO     CHAR(25)      COLLATE ERP,
    DESCRIPCION    VARCHAR(100)  COLLATE ERP,
    IDUNIDAD       VARCHAR(4)    COLLATE ERP,
    CANTIDAD       NUMERIC(18,4) DEFAULT 0,
    ALICIVA        FLOAT         DEFAULT 0,
    IMPORTE        NUMERIC(18,4) DEFAULT 0,
    TOTAL          NUMERIC(18,4) DEFAULT 0,
    FOREIGN KEY (TC, IDCOMPROBANTE, CUENTA) REFERENCES C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) ON DELETE CASCADE
);
CREATE INDEX IX_C_MV_CPTEINSUMOS_Cpte ON C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA);

CREATE TABLE C_MV_CPTETAREAS (
    ID             INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)   COLLATE ERP NOT NULL,
    CUENTA         VARCHAR(20)   COLLATE ERP NOT NULL,
    IDTAREA        VARCHAR(10)   COLLATE ERP,
    DESCRIPCION    VARCHAR(100)  COLLATE ERP,
    HORAS          NUMERIC(18,4) DEFAULT 0,
    VALORHORA      NUMERIC(18,4) DEFAULT 0,
    TOTAL          NUMERIC(18,4) DEFAULT 0,
    FOREIGN KEY (TC, IDCOMPROBANTE, CUENTA) REFERENCES C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) ON DELETE CASCADE
);
CREATE INDEX IX_C_MV_CPTETAREAS_Cpte ON C_MV_CPTETAREAS (TC, IDCOMPROBANTE, CUENTA);

CREATE TABLE C_MV_CPTE_OBSERV (
    ID             INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)   COLLATE ERP NOT NULL,
    CUENTA         VARCHAR(20)   COLLATE ERP NOT NULL,
    TIPO_OBS       VARCHAR(10)   COLLATE ERP,
    OBSERVACION    VARCHAR(255)  COLLATE ERP,
    IMPORTE        NUMERIC(18,4) DEFAULT 0,
    FOREIGN KEY (TC, IDCOMPROBANTE, CUENTA) REFERENCES C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) ON DELETE CASCADE
);
CREATE INDEX IX_C_MV_CPTE_OBSERV_Cpte ON C_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, CUENTA);

-- Purchase requests (branch + number + letter as NROSOLICITUD) and their items.
CREATE TABLE SOLICITUDPNL (
    NROSOLICITUD       VARCHAR(13)  COLLATE ERP NOT NULL PRIMARY KEY,
    FECHACARGA         DATETIME,
    FECHACOMPROMETIDO  DATETIME,
    USUARIO            VARCHAR(50)  COLLATE ERP,
    COMENTARIO         VARCHAR(255) COLLATE ERP,
    FECHAORDENCPRA     DATETIME,
    PROVEEDORSUG       VARCHAR(20)  COLLATE ERP,
    UNEGOCIO           VARCHAR(4)   COLLATE ERP,
    TRANSMISION        INTEGER,
    FINALIZADA         SMALLINT     DEFAULT 0,
    MODO               VARCHAR(10)  COLLATE ERP
);

CREATE TABLE SOLICITUDPNLDET (
    ID            INTEGER       PRIMARY KEY AUTOINCREMENT,
    NROSOLICITUD  VARCHAR(13)   COLLATE ERP NOT NULL REFERENCES SOLICITUDPNL (NROSOLICITUD) ON DELETE CASCADE,
    IDARTICULO    CHAR(25)      COLLATE ERP,
    DESCRIPCION   VARCHAR(100)  COLLATE ERP,
    UNIMED        VARCHAR(4)    COLLATE ERP,
    CANTIDAD      NUMERIC(18,4) DEFAULT 0,
    PRECIO        NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_SOLICITUDPNLDET_Nro ON SOLICITUDPNLDET (NROSOLICITUD);

-- ---------------------------------------------------------------------------------------------------
-- Stock vouchers, trips, accounting entries, applications
-- ---------------------------------------------------------------------------------------------------

-- Stock vouchers, one row per article line (SECUENCIA from 1), the header values repeated on every
-- line. TC_ORIGEN / IDCOMPROBANTE_ORIGEN name the voucher it was made from: type right-aligned in 4,
-- then branch 4 + number 8 + letter right-aligned in 4.
CREATE TABLE V_MV_STOCK (
    TC                    VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE         VARCHAR(13)   COLLATE ERP NOT NULL,
    SECUENCIA             INTEGER       NOT NULL,
    IDCOMPLEMENTO         INTEGER       DEFAULT 0,
    FECHA                 DATETIME,
    CUENTAPROVEEDOR       VARCHAR(20)   COLLATE ERP,
    CONTROLADOPOR         VARCHAR(50)   COLLATE ERP,
    UNEGOCIO              VARCHAR(4)    COLLATE ERP,
    IDDEPOSITO            VARCHAR(4)    COLLATE ERP,
    IDARTICULO            CHAR(25)      COLLATE ERP,
    DESCRIPCION           VARCHAR(100)  COLLATE ERP,
    IDUNIDAD              VARCHAR(4)    COLLATE ERP,
    CANTIDAD              NUMERIC(18,4) DEFAULT 0,
    COSTO                 NUMERIC(18,4) DEFAULT 0,
    PRECIOVENTA           NUMERIC(18,4) DEFAULT 0,
    ANULADO               SMALLINT      DEFAULT 0,
    TC_ORIGEN             VARCHAR(4)    COLLATE ERP,
    IDCOMPROBANTE_ORIGEN  VARCHAR(16)   COLLATE ERP,
    PRIMARY KEY (TC, IDCOMPROBANTE, SECUENCIA)
);
CREATE INDEX IX_V_MV_STOCK_Origen ON V_MV_STOCK (TC_ORIGEN, IDCOMPROBANTE_ORIGEN);

-- Trips (voucher type "VJ").
CREATE TABLE MV_VIAJES (
    TC             VARCHAR(4)   COLLATE ERP NOT NULL,
    IDCOMPROBANTE  VARCHAR(13)  COLLATE ERP NOT NULL,
    FECHA          DATETIME,
    IDVENDEDOR     VARCHAR(4)   COLLATE ERP,
    COMENTARIOS    VARCHAR(100) COLLATE ERP,
    PRIMARY KEY (TC, IDCOMPROBANTE)
);

-- Accounting entry lines. An entry is Tipo_Reg + Mes_Operativo + [Numero Asiento], and its lines name the
-- voucher that produced them (TC right-aligned in 4, SUCURSAL, NUMERO, LETRA). [DEBE-HABER] is "D" for
-- a debit line and "H" for a credit line.
CREATE TABLE MV_ASIENTOS (
    ID                      INTEGER       PRIMARY KEY AUTOINCREMENT,
    Tipo_Reg                VARCHAR(4)    COLLATE ERP NOT NULL,
    Mes_Operativo           INTEGER       NOT NULL,
    [Numero Asiento]        INTEGER       NOT NULL,
    RENGLON                 INTEGER       NOT NULL,
    FECHA                   DATETIME,
    DETALLE                 VARCHAR(100)  COLLATE ERP,
    TC                      VARCHAR(4)    COLLATE ERP,
    SUCURSAL                VARCHAR(4)    COLLATE ERP,
    NUMERO                  VARCHAR(8)    COLLATE ERP,
    LETRA                   VARCHAR(4)    COLLATE ERP,
    UNEGOCIO                VARCHAR(4)    COLLATE ERP,
    CUENTA                  VARCHAR(20)   COLLATE ERP,
    NROCOMPROBANTEBANCARIO  VARCHAR(20)   COLLATE ERP,
    IDBANCO                 VARCHAR(4)    COLLATE ERP,
    VENCIMIENTO             DATETIME,
    [DEBE-HABER]            VARCHAR(1)    COLLATE ERP NOT NULL CHECK ([DEBE-HABER] IN ('D', 'H')),
    IMPORTE                 NUMERIC(18,4) DEFAULT 0,
    UNIQUE (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON)
);
CREATE INDEX IX_MV_ASIENTOS_Cpte ON MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA);
CREATE INDEX IX_MV_ASIENTOS_Cuenta ON MV_ASIENTOS (CUENTA);

-- Applications: the voucher TC/SUCURSAL/NUMERO/LETRA (IDCOMPROBANTE) applies IMPORTE to the origin
-- voucher TCO_ORIGEN/..._ORIGEN. TC_PRINT / IDCOMPROBANTE_PRINT: a further voucher kept with it.
-- CUENTA: blank on sales rows, the supplier on purchase rows (the purchase voucher's key holds it).
CREATE TABLE MV_APLICACION (
    ID                    INTEGER       PRIMARY KEY AUTOINCREMENT,
    TC                    VARCHAR(4)    COLLATE ERP NOT NULL,
    SUCURSAL              VARCHAR(4)    COLLATE ERP NOT NULL,
    NUMERO                VARCHAR(8)    COLLATE ERP NOT NULL,
    LETRA                 VARCHAR(4)    COLLATE ERP NOT NULL,
    IDCOMPROBANTE         VARCHAR(13)   COLLATE ERP NOT NULL,
    TCO_ORIGEN            VARCHAR(4)    COLLATE ERP NOT NULL,
    SUCURSAL_ORIGEN       VARCHAR(4)    COLLATE ERP,
    NUMERO_ORIGEN         VARCHAR(8)    COLLATE ERP,
    LETRA_ORIGEN          VARCHAR(4)    COLLATE ERP,
    IDCOMPROBANTE_ORIGEN  VARCHAR(13)   COLLATE ERP NOT NULL,
    FECHA                 DATETIME,
    IMPORTE               NUMERIC(18,4) DEFAULT 0,
    TC_PRINT              VARCHAR(4)    COLLATE ERP,
    IDCOMPROBANTE_PRINT   VARCHAR(13)   COLLATE ERP,
    CUENTA                VARCHAR(20)   COLLATE ERP NOT NULL DEFAULT ''
);
CREATE INDEX IX_MV_APLICACION_Cpte ON MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA);
CREATE INDEX IX_MV_APLICACION_Origen ON MV_APLICACION (TCO_ORIGEN, IDCOMPROBANTE_ORIGEN);

-- ---------------------------------------------------------------------------------------------------
-- Views
-- ---------------------------------------------------------------------------------------------------

CREATE VIEW V_TA_UnidadNegocio AS
    SELECT CODIGO AS Codigo, DESCRIPCION AS Descripcion FROM TA_UNIDADNEGOCIO;

CREATE VIEW V_TA_DEPOSITO AS
    SELECT IDDEPOSITO AS IdDeposito, DESCRIPCION AS Descripcion FROM TA_DEPOSITO;

CREATE VIEW V_TA_VENDEDORES AS
    SELECT IDVENDEDOR, NOMBRE, TELEFONO, Dada_De_Baja FROM TA_VENDEDORES;

CREATE VIEW V_TA_CPRA_VTA AS
    SELECT IDCOND_CPRA_VTA AS IdCond_Cpra_Vta, DESCRIPCION AS Descripcion, DIAS FROM TA_CPRA_VTA;

CREATE VIEW V_TA_TECNICOS AS
    SELECT IDTECNICO, NOMBRE FROM TA_TECNICOS;

CREATE VIEW V_TA_Tareas AS
    SELECT IDTAREA AS IdTarea, DESCRIPCION AS Descripcion, EXENTO AS Exento, VALORHORA FROM TA_TAREAS;

CREATE VIEW V_TA_BANCOS AS
    SELECT IDBANCO AS IdBanco, DESCRIPCION FROM TA_BANCOS;

CREATE VIEW V_Ta_Percepcion AS
    SELECT IDPERCEPCION AS IdPercepcion, DESCRIPCION AS Descripcion, PERCEPCION AS Percepcion,
           MINIMONOIMPONIBLE AS MinimoNoImponible
    FROM TA_PERCEPCION;

CREATE VIEW V_MA_MANTENIMIENTOS AS
    SELECT CODIGO, DESCRIPCION FROM MA_MANTENIMIENTOS;

-- Balance of every account that has one.
CREATE VIEW VE_SALDOSCTA AS
    SELECT CUENTA, SALDO, FECHA FROM MA_CUENTAS_SALDOS;

-- Customers: the accounts under 11201 with their customer data. CODIGO and CTACODIGO are both the
-- account code.
CREATE VIEW VT_CLIENTES AS
    SELECT C.CODIGO AS CODIGO, C.CODIGO AS CTACODIGO, C.DESCRIPCION AS RAZON_SOCIAL, C.CODIGOOPCIONAL,
           C.Dada_De_Baja, A.CONTACTO, A.CALLE, A.NUMERO, A.PISO, A.DEPARTAMENTO, A.LOCALIDAD, A.PROVINCIA,
           A.CPOSTAL, A.TELEFONO, A.DOCUMENTO_TIPO, A.NUMERO_DOCUMENTO, A.IVA, A.ZONA, A.IdVendedor,
           A.CLASE, A.IDLISTA, A.IDCOND_CPRA_VTA, S.SALDO
    FROM MA_CUENTAS C
    INNER JOIN MA_CUENTASADIC A ON A.CODIGO = C.CODIGO
    LEFT JOIN MA_CUENTAS_SALDOS S ON S.CUENTA = C.CODIGO
    WHERE C.CODIGO LIKE '11201%';

-- Suppliers: the accounts under 21101.
CREATE VIEW VT_PROVEEDORES AS
    SELECT C.CODIGO AS CODIGO, C.CODIGO AS CTACODIGO, C.DESCRIPCION AS RAZON_SOCIAL, C.CODIGOOPCIONAL,
           C.Dada_De_Baja, A.CONTACTO, A.CALLE, A.NUMERO, A.LOCALIDAD, A.PROVINCIA, A.CPOSTAL, A.TELEFONO,
           A.DOCUMENTO_TIPO, A.NUMERO_DOCUMENTO, A.IVA, A.IDLISTA, A.IDCOND_CPRA_VTA, S.SALDO
    FROM MA_CUENTAS C
    INNER JOIN MA_CUENTASADIC A ON A.CODIGO = C.CODIGO
    LEFT JOIN MA_CUENTAS_SALDOS S ON S.CUENTA = C.CODIGO
    WHERE C.CODIGO LIKE '21101%';

-- The article master with its family and brand names and the prices of the base list.
CREATE VIEW V_MA_ARTICULOS AS
    SELECT A.IDARTICULO, A.DESCRIPCION, A.IDUNIDAD, A.UD_TTE, A.CODIGOBARRA, A.CODIGOBARRADUN,
           A.CODIGOBARRA1, A.CODIGOBARRA2, A.CODIGOBARRA3, A.CODIGOBARRA4, A.UMCB1, A.UMCB2, A.UMCB3, A.UMCB4,
           A.CODIGOARTPROVEEDOR AS CodigoArtProveedor, A.CUENTAPROVEEDOR AS CuentaProveedor,
           A.CODIGOARTPROVEEDOR AS IDARTICULOPROVEEDOR, A.IDFAMILIA AS IdFamilia, F.DESCRIPCION AS descfamilia,
           A.IDMARCA AS IdMarca, M.DESCRIPCION AS descmarca, A.IDTIPO AS IdTipo, A.TASAIVA AS TasaIVA,
           A.EXENTO AS Exento, A.IMPUESTOS AS Impuestos, A.COSTO, A.MONEDA AS Moneda, A.Dada_De_Baja,
           P.PRECIO1, P.PRECIO2, P.PRECIO3, P.PRECIO4, P.PRECIO5, P.PRECIO6, P.PRECIO7, P.PRECIO8, P.PRECIO9,
           P.PRECIO10, P.FHOFERTADESDE AS fhofertadesde, P.FHOFERTAHASTA AS fhofertahasta,
           P.CANTIDADOF2 AS cantidadof2, P.CANTIDADOF3 AS cantidadof3, P.FHDTODESDE AS FhDtoDesde,
           P.FHDTOHASTA AS FhDtoHasta, P.DTO4 AS Dto4, P.DTO5 AS Dto5, P.DTO6 AS Dto6, P.DTO7 AS Dto7,
           P.DTO8 AS Dto8, P.DTO9 AS Dto9, P.REC1 AS Rec1, P.REC2 AS Rec2, P.REC3 AS Rec3
    FROM MA_ARTICULOS A
    LEFT JOIN MA_PRECIOS P ON P.IDARTICULO = A.IDARTICULO AND P.IDLISTA = '0001' AND P.TIPOLISTA = 'V'
    LEFT JOIN TA_FAMILIAS F ON F.IDFAMILIA = A.IDFAMILIA
    LEFT JOIN TA_MARCAS M ON M.IDMARCA = A.IDMARCA;

-- Articles with their stock, one row per depot that holds a stock row (Deposito Null when none).
CREATE VIEW STK_MA_ARTICULOS AS
    SELECT V.*, S.IDDEPOSITO AS Deposito, S.STOCK AS Stock, S.PUNTOPEDIDO AS PuntoPedido
    FROM V_MA_ARTICULOS V
    LEFT JOIN STK_EXISTENCIAS S ON S.IDARTICULO = V.IDARTICULO;

-- Prices of every list with the data of the article. IdMoneda / coniva come from the list.
CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
    SELECT P.IDLISTA, P.TIPOLISTA, P.IDARTICULO, P.IDARTICULOPROVEEDOR, A.DESCRIPCION, A.IDUNIDAD,
           A.COSTO, A.TASAIVA AS TasaIVA, A.EXENTO AS Exento, A.IMPUESTOS AS Impuestos, L.IDMONEDA AS IdMoneda,
           L.IDMONEDA AS Moneda, L.CONIVA AS coniva, P.PRECIO1, P.PRECIO2, P.PRECIO3, P.PRECIO4, P.PRECIO5,
           P.PRECIO6, P.PRECIO7, P.PRECIO8, P.PRECIO9, P.PRECIO10, P.FHOFERTADESDE AS fhofertadesde,
           P.FHOFERTAHASTA AS fhofertahasta, P.CANTIDADOF2 AS cantidadof2, P.CANTIDADOF3 AS cantidadof3,
           P.FHDTODESDE AS FhDtoDesde, P.FHDTOHASTA AS FhDtoHasta, P.DTO4 AS Dto4, P.DTO5 AS Dto5,
           P.DTO6 AS Dto6, P.DTO7 AS Dto7, P.DTO8 AS Dto8, P.DTO9 AS Dto9, P.REC1 AS Rec1, P.REC2 AS Rec2,
           P.REC3 AS Rec3
    FROM MA_PRECIOS P
    INNER JOIN MA_ARTICULOS A ON A.IDARTICULO = P.IDARTICULO
    LEFT JOIN TA_LISTAS L ON L.IDLISTA = P.IDLISTA AND L.TIPOLISTA = P.TIPOLISTA;

CREATE VIEW V_MA_PRECIOS AS
    SELECT * FROM VT_MA_PRECIOS_ARTICULOS;

-- ---------------------------------------------------------------------------------------------------
-- Payment means: kinds of accounts, chequebooks and cheques
-- ---------------------------------------------------------------------------------------------------

-- What the payment means read of an account. TIPOVISTA: a further class ("BC" one of the company's bank
-- accounts). NOPIDEDATOSTARJETA: on a card account (MEDIODEPAGO "TJ"), 1 when the card data are not asked
-- for, 0 when they are. MONEDA: the currency number (the position of the currency in TA_MONEDAS by CODIGO,
-- from 1). BIENES: 1 for a fixed asset, with its accumulated and period depreciation accounts.
ALTER TABLE MA_CUENTAS ADD COLUMN TIPOVISTA VARCHAR(4) COLLATE ERP;
ALTER TABLE MA_CUENTAS ADD COLUMN NOPIDEDATOSTARJETA SMALLINT;
ALTER TABLE MA_CUENTAS ADD COLUMN MONEDA SMALLINT DEFAULT 1;
ALTER TABLE MA_CUENTAS ADD COLUMN BIENES SMALLINT DEFAULT 0;
ALTER TABLE MA_CUENTAS ADD COLUMN Codigo_Deprec_Acumulada VARCHAR(20) COLLATE ERP;
ALTER TABLE MA_CUENTAS ADD COLUMN Codigo_Deprec_Ejercicio VARCHAR(20) COLLATE ERP;

-- Chequebooks of the company's bank accounts: the cheques NUMERO_DESDE to NUMERO_HASTA of a series of bank
-- IDBANCO, drawn on its current account CUENTABANCO or, post-dated, on its deferred account
-- CUENTABANCODIFERIDO. The view holds the enabled ones.
CREATE TABLE TA_CTRL_CHEQUERAS (
    ID                   INTEGER      PRIMARY KEY AUTOINCREMENT,
    IDBANCO              VARCHAR(4)   COLLATE ERP NOT NULL,
    SERIE                VARCHAR(8)   COLLATE ERP NOT NULL,
    NUMERO_DESDE         INTEGER      NOT NULL,
    NUMERO_HASTA         INTEGER      NOT NULL,
    CUENTABANCO          VARCHAR(20)  COLLATE ERP,
    CUENTABANCODIFERIDO  VARCHAR(20)  COLLATE ERP,
    HABILITADA           SMALLINT     DEFAULT 1
);
CREATE INDEX IX_TA_CTRL_CHEQUERAS_Banco ON TA_CTRL_CHEQUERAS (IDBANCO, SERIE);

CREATE VIEW V_TA_CTRL_CHEQUERAS AS
    SELECT IDBANCO AS IdBanco, SERIE AS Serie, NUMERO_DESDE AS Numero_Desde, NUMERO_HASTA AS Numero_Hasta,
           CUENTABANCO AS CuentaBanco, CUENTABANCODIFERIDO AS CuentaBancoDiferido
    FROM TA_CTRL_CHEQUERAS WHERE HABILITADA = 1;

-- Cheques. NROCOMPROBANTEBANCARIO is the series, "-" and the number. A cheque received (CHPROPIO 0) sits on
-- the account CUENTA, the portfolio, with CUENTAORIGEN the account it came from (when known) while ESTADO is
-- "C" (in portfolio), until it is handed on ("E") or deposited ("D"). An own cheque (CHPROPIO 1) is drawn on
-- the bank account CUENTA: "F" signed, "A" cancelled. Two cheques of one bank may share a number (from two
-- customers); the portfolio's view has no key of its own, as the ERP's has none.
CREATE TABLE MV_CHEQUES (
    ID                      INTEGER       PRIMARY KEY AUTOINCREMENT,
    IDBANCO                 VARCHAR(4)    COLLATE ERP NOT NULL,
    NROCOMPROBANTEBANCARIO  VARCHAR(20)   COLLATE ERP NOT NULL,
    IMPORTE                 NUMERIC(18,4) DEFAULT 0,
    VENCIMIENTO             DATETIME,
    CLEARING                SMALLINT,
    CUENTA                  VARCHAR(20)   COLLATE ERP NOT NULL,
    CUENTAORIGEN            VARCHAR(20)   COLLATE ERP,
    CHPROPIO                SMALLINT      DEFAULT 0,
    ESTADO                  VARCHAR(1)    COLLATE ERP NOT NULL DEFAULT 'C' CHECK (ESTADO IN ('C','E','D','F','A'))
);
CREATE INDEX IX_MV_CHEQUES_Numero ON MV_CHEQUES (NROCOMPROBANTEBANCARIO, IDBANCO);
CREATE INDEX IX_MV_CHEQUES_Cuenta ON MV_CHEQUES (CUENTA);

CREATE VIEW V_ChequesEnCartera AS
    SELECT IDBANCO AS IdBanco, NROCOMPROBANTEBANCARIO AS NroComprobanteBancario, IMPORTE AS Importe,
           VENCIMIENTO AS Vencimiento, CLEARING AS Clearing, CUENTA AS Cuenta, CUENTAORIGEN AS CuentaOrigen,
           CHPROPIO AS ChPropio
    FROM MV_CHEQUES WHERE ESTADO = 'C';

CREATE VIEW V_ChequesFirmados AS
    SELECT CUENTA, NROCOMPROBANTEBANCARIO AS NroComprobanteBancario, IDBANCO AS IdBanco, IMPORTE AS Importe,
           VENCIMIENTO AS Vencimiento
    FROM MV_CHEQUES WHERE CHPROPIO = 1 AND ESTADO = 'F';

-- ---------------------------------------------------------------------------------------------------
-- Linked voucher viewers: the difference control of the accounting entries
-- ---------------------------------------------------------------------------------------------------

-- What the difference-control list reads of an entry line: its number within the entry (SECUENCIA, from
-- 1), the account and name of the entry's header (CABCUENTA, CABNOMBRE), the voucher that gave rise to it
-- (TC_ORIGEN, and CPTE_ORIGEN: branch 4 + number 8 + letter 1), its state (a number, Null when none was
-- given) and whether it is reconciled (CONCILIADO, 0 when not).
ALTER TABLE MV_ASIENTOS ADD COLUMN SECUENCIA INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN CABCUENTA VARCHAR(20) COLLATE ERP;
ALTER TABLE MV_ASIENTOS ADD COLUMN CABNOMBRE VARCHAR(100) COLLATE ERP;
ALTER TABLE MV_ASIENTOS ADD COLUMN TC_ORIGEN VARCHAR(4) COLLATE ERP;
ALTER TABLE MV_ASIENTOS ADD COLUMN CPTE_ORIGEN VARCHAR(13) COLLATE ERP;
ALTER TABLE MV_ASIENTOS ADD COLUMN ESTADO INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN CONCILIADO SMALLINT DEFAULT 0;
CREATE INDEX IX_MV_ASIENTOS_Conciliacion ON MV_ASIENTOS (TC, SECUENCIA, CONCILIADO, FECHA);
