-- Tornavel sample ERP database: demo data for db/schema.sql.
--
-- A small distributor with 40 articles (EAN-13 barcodes, supplier codes, VAT 21, 10.5 and one exempt
-- article), a base price list 0001 and a wholesale list 0002 with offers, stock in two depots,
-- 25 customers under account 11201 plus the final-consumer account 112019999, three suppliers, and
-- the vouchers around two receptions of orders from the handhelds: six orders (NP), the invoice and
-- receipt of the first one with their accounting entries, a purchase order and its reception report.
-- Codes are stored the way the ERP stores them: voucher types and other 4-character codes right-aligned
-- ("  NP", "   1"), article ids right-aligned in 25, while the received orders carry the type "NP" as
-- the console writes it. Amounts are rounded half to even to 2 decimals, and every voucher total
-- equals the sum of its lines.
--
-- Load it after the schema:
--   sqlite3 erp.db -cmd '.load build/bin/tornavel_sqlite' < db/demo.sql

-- Configuration
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, Grupo, PoliticaNegocio) VALUES
    ('NOMBRE', 'DISTRIBUIDORA LOS ALAMOS S.A.', NULL, 'EMPRESA', 0),
    ('CONDIVA', '1', NULL, 'IMPUESTOS', 0),
    ('CONDIVAEMPRESA', '1', NULL, 'IMPUESTOS', 0),
    ('PIVA', '21', NULL, 'IMPUESTOS', 0),
    ('PIVARec', '10.5', NULL, 'IMPUESTOS', 0),
    ('CuentaConsunmidorFinal', '112019999', NULL, 'VENTAS', 0),
    ('DEPOSITODEFAULT', '1', NULL, 'STOCK', 0),
    ('CantidadDecimales', '2', NULL, 'SISTEMA', 0),
    ('CFondo', '12648447', NULL, 'SISTEMA', 0),
    ('CLetra', '0', NULL, 'SISTEMA', 0),
    ('THEME', '1', NULL, 'SISTEMA', 0),
    ('TopConsArt', '1000', NULL, 'SISTEMA', 0),
    ('MostrarStockenConsultas', 'SI', NULL, 'STOCK', 0),
    ('AsignacionAutomaticaDeLoteING', 'NO', NULL, 'STOCK', 0),
    ('RazonSocialPorUneg', 'NO', NULL, 'VENTAS', 0),
    ('SS_Confidencialidad', 'NO', NULL, 'SISTEMA', 0),
    ('FECHAOPERHASTA', '31/12/2030', NULL, 'SISTEMA', 0),
    ('MaxDto', '10', NULL, 'VENTAS', 0),
    ('ClasePrecioOferta', '5', NULL, 'PRECIOS', 0),
    ('Clase2ConIVA', 'NO', NULL, 'PRECIOS', 0),
    ('PreciosFinales', 'NO', NULL, 'PRECIOS', 0),
    ('MaestroArticuloConIVA', 'NO', NULL, 'PRECIOS', 0),
    ('CompraSoloLoDeLista', 'NO', NULL, 'COMPRAS', 0),
    ('CompraImporteListaBruto', 'NO', NULL, 'COMPRAS', 0),
    ('UsaMultiplesDescuentosCompras', 'NO', NULL, 'COMPRAS', 0),
    ('SolapaServicios', 'SERVICIOS', NULL, 'VENTAS', 0),
    ('SolapaArticulos', 'ARTICULOS', NULL, 'VENTAS', 0),
    ('SolapaOConceptos', 'OTROS CONCEPTOS', NULL, 'VENTAS', 0),
    ('MEDIODEPAGOCONTADO', 'CAJA', NULL, 'VENTAS', 0),
    ('Digitos_Capitulo', '1', NULL, 'CONTABILIDAD', 0),
    ('Digitos_SubCapitulo', '1', NULL, 'CONTABILIDAD', 0),
    ('Digitos_Rubro', '2', NULL, 'CONTABILIDAD', 0),
    ('Digitos_SubRubro', '2', NULL, 'CONTABILIDAD', 0),
    ('Digitos_Cuenta', '3', NULL, 'CONTABILIDAD', 0),
    ('Digitos_SubCuenta', '3', NULL, 'CONTABILIDAD', 0);

-- Organisation
INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES
    ('   1', 'CASA CENTRAL'),
    ('   2', 'SUCURSAL NORTE');
INSERT INTO TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNEGOCIO) VALUES
    ('   1', 'DEPOSITO CENTRAL', '   1'),
    ('   2', 'DEPOSITO NORTE', '   2');
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Grupo, sucot, letot, UNEGOCIO, V_Descuentos) VALUES
    ('demo', 'USUARIO DE DEMOSTRACION', 'ADMIN', '0001', 'B', '   1', 'SI'),
    ('ventas', 'MOSTRADOR SUCURSAL NORTE', 'VENTAS', '0002', '', '   2', 'NO');
INSERT INTO TA_VENDEDORES (IDVENDEDOR, NOMBRE, TELEFONO) VALUES
    ('   1', 'JUAN PÉREZ', '351-4001122'),
    ('   2', 'MARÍA GÓMEZ', '351-4003344'),
    ('   3', 'CARLOS RUIZ', '351-4005566'),
    ('   4', 'LAURA MUÑOZ', '351-4007788');
INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, DIAS) VALUES
    ('   1', 'CONTADO', 0),
    ('   2', 'CTA. CTE. 30 DIAS', 30),
    ('   3', 'CTA. CTE. 60 DIAS', 60);
INSERT INTO TA_TECNICOS (IDTECNICO, NOMBRE) VALUES
    ('   1', 'PEDRO ALVAREZ');
INSERT INTO TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO, VALORHORA) VALUES
    ('ENTREGA', 'ENTREGA A DOMICILIO', '0', 1500),
    ('ARMADO', 'ARMADO DE GONDOLA', '1', 2000);
INSERT INTO TA_BANCOS (IDBANCO, DESCRIPCION) VALUES
    ('   7', 'BANCO PROVINCIAL'),
    ('  11', 'BANCO DE LA NACION'),
    ('  17', 'BANCO DEL INTERIOR');
INSERT INTO TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) VALUES
    ('   1', 'PERCEPCION IVA', 3, 1000),
    ('   2', 'PERCEPCION IIBB CORDOBA', 2.5, 500);
INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION, SIMBOLO) VALUES
    ('   1', 'PESOS', '$'),
    ('   2', 'DOLARES', 'U$S'),
    ('   3', 'EUROS', 'EUR');
INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES
    ('2024-11-01 00:00:00', 985.5, 1072.25),
    ('2024-11-04 00:00:00', 987, 1074.1),
    ('2024-11-05 00:00:00', 988.25, 1075),
    ('2024-11-06 00:00:00', 989.75, 1076.8),
    ('2024-11-07 00:00:00', 991, 1078.4);

-- Payment dialogs: two card accounts (111080001 three plans, 111080002 thirty plans, 1 to 30
-- instalments) and the provinces; CORDOBA is "   3", the province of the demo customers.
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, IMPUTABLE, Dada_De_Baja) VALUES
    ('111080', 'TARJETAS DE CREDITO', NULL, NULL, 0, 0),
    ('111080001', 'TARJETA DEL NORTE', 'TJN', 'TJ', 1, 0),
    ('111080002', 'TARJETA DEL SUR', 'TJS', 'TJ', 1, 0);
INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES
    ('111080001', 3, 5),
    ('111080001', 6, 10),
    ('111080001', 12, 20),
    ('111080002', 1, 0),
    ('111080002', 2, 3),
    ('111080002', 3, 4.5),
    ('111080002', 4, 6),
    ('111080002', 5, 7.5),
    ('111080002', 6, 9),
    ('111080002', 7, 10.5),
    ('111080002', 8, 12),
    ('111080002', 9, 13.5),
    ('111080002', 10, 15),
    ('111080002', 11, 16.5),
    ('111080002', 12, 18),
    ('111080002', 13, 19.5),
    ('111080002', 14, 21),
    ('111080002', 15, 22.5),
    ('111080002', 16, 24),
    ('111080002', 17, 25.5),
    ('111080002', 18, 27),
    ('111080002', 19, 28.5),
    ('111080002', 20, 30),
    ('111080002', 21, 31.5),
    ('111080002', 22, 33),
    ('111080002', 23, 34.5),
    ('111080002', 24, 36),
    ('111080002', 25, 37.5),
    ('111080002', 26, 39),
    ('111080002', 27, 40.5),
    ('111080002', 28, 42),
    ('111080002', 29, 43.5),
    ('111080002', 30, 45);
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES
    ('   1', 'BUENOS AIRES'),
    ('   2', 'CATAMARCA'),
    ('   3', 'CORDOBA'),
    ('   4', 'CORRIENTES'),
    ('   5', 'ENTRE RIOS'),
    ('   6', 'JUJUY'),
    ('   7', 'LA RIOJA'),
    ('   8', 'MENDOZA'),
    ('   9', 'SALTA'),
    ('  10', 'SAN JUAN'),
    ('  11', 'SAN LUIS'),
    ('  12', 'SANTA FE'),
    ('  13', 'SANTIAGO DEL ESTERO'),
    ('  14', 'TUCUMAN');

-- Chart of accounts (levels of 1, 1, 2, 2, 3 and 3 digits), customers and suppliers
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, IMPUTABLE, Dada_De_Baja) VALUES
    ('1', 'ACTIVO', NULL, 0, 0),
    ('11', 'ACTIVO CORRIENTE', NULL, 0, 0),
    ('1110', 'CAJA Y BANCOS', NULL, 0, 0),
    ('111010', 'CAJA', NULL, 0, 0),
    ('111010001', 'CAJA CENTRAL', 'CAJA', 1, 0),
    ('111020', 'BANCOS', NULL, 0, 0),
    ('111020001', 'BANCO PROVINCIAL CTA. CTE.', 'BCOPROV', 1, 0),
    ('111040', 'VALORES A DEPOSITAR', NULL, 0, 0),
    ('111040001', 'CHEQUES EN CARTERA', 'CHEQUES', 1, 0),
    ('1120', 'CREDITOS POR VENTAS', NULL, 0, 0),
    ('112010', 'DEUDORES POR VENTAS', NULL, 0, 0),
    ('112010001', 'ALMACEN DON PEPE', 'DONPEPE', 1, 0),
    ('112010002', 'SUPERMERCADO EL TREBOL S.R.L.', 'TREBOL', 1, 0),
    ('112010003', 'KIOSCO LA ESQUINA', NULL, 1, 0),
    ('112010004', 'AUTOSERVICIO LOS PINOS', 'PINOS', 1, 0),
    ('112010005', 'DESPENSA SAN MARTIN', NULL, 1, 0),
    ('112010006', 'MINIMERCADO LA FAMILIA', NULL, 1, 0),
    ('112010007', 'PANADERIA EL TRIGAL', 'TRIGAL', 1, 0),
    ('112010008', 'ALMACEN LA ABUELA', NULL, 1, 0),
    ('112010009', 'SUPERMERCADO NORTE S.A.', 'SUPNORTE', 1, 0),
    ('112010010', 'KIOSCO EL PASO', NULL, 1, 0),
    ('112010011', 'COOPERATIVA ESCOLAR SAN JOSE', NULL, 1, 0),
    ('112010012', 'AUTOSERVICIO CARLOS PAZ', 'CARLOSPAZ', 1, 0),
    ('112010013', 'DESPENSA DEL LAGO', NULL, 1, 0),
    ('112010014', 'MAXIKIOSCO 24 HORAS', NULL, 1, 0),
    ('112010015', 'ALMACEN RIO CUARTO', NULL, 1, 0),
    ('112010016', 'HOGAR DE ANCIANOS SANTA ANA', NULL, 1, 0),
    ('112010017', 'MERCADITO LAS ROSAS', NULL, 1, 0),
    ('112010018', 'DISTRIBUIDORA JESUS MARIA S.R.L.', 'DISTJM', 1, 0),
    ('112010019', 'KIOSCO LA PLAZA', NULL, 1, 0),
    ('112010020', 'BAR EL CLUB', NULL, 1, 0),
    ('112010021', 'RESTAURANTE LA CASONA', NULL, 1, 0),
    ('112010022', 'COMEDOR COMUNITARIO BARRIO SUR', NULL, 1, 0),
    ('112010023', 'ALMACEN EL PORTEÑO', NULL, 1, 0),
    ('112010024', 'KIOSCO SIN DATOS', NULL, 1, 0),
    ('112010025', 'ALMACEN CERRADO', NULL, 1, 1),
    ('112019999', 'CONSUMIDOR FINAL', 'CF', 1, 0),
    ('1130', 'CREDITOS FISCALES', NULL, 0, 0),
    ('113010', 'IVA', NULL, 0, 0),
    ('113010001', 'IVA CREDITO FISCAL', NULL, 1, 0),
    ('2', 'PASIVO', NULL, 0, 0),
    ('21', 'PASIVO CORRIENTE', NULL, 0, 0),
    ('2110', 'DEUDAS COMERCIALES', NULL, 0, 0),
    ('211010', 'PROVEEDORES', NULL, 0, 0),
    ('211010001', 'ALIMENTOS DEL PLATA S.R.L.', 'ALIPLATA', 1, 0),
    ('211010002', 'QUIMICA BRILLO SUR S.A.', 'BRILLO', 1, 0),
    ('211010003', 'BEBIDAS ANDINAS S.A.', 'ANDINAS', 1, 0),
    ('2120', 'DEUDAS FISCALES', NULL, 0, 0),
    ('212010', 'IVA', NULL, 0, 0),
    ('212010001', 'IVA DEBITO FISCAL', NULL, 1, 0),
    ('4', 'INGRESOS', NULL, 0, 0),
    ('41', 'INGRESOS OPERATIVOS', NULL, 0, 0),
    ('4110', 'VENTAS', NULL, 0, 0),
    ('411010', 'VENTAS DE MERCADERIAS', NULL, 0, 0),
    ('411010001', 'VENTAS', NULL, 1, 0),
    ('5', 'EGRESOS', NULL, 0, 0),
    ('51', 'COSTOS', NULL, 0, 0),
    ('5110', 'COSTO DE VENTAS', NULL, 0, 0),
    ('511010', 'COMPRAS', NULL, 0, 0),
    ('511010001', 'COMPRAS DE MERCADERIAS', NULL, 1, 0);
INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, PISO, DEPARTAMENTO, LOCALIDAD, PROVINCIA, CPOSTAL, TELEFONO, CONTACTO, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, ZONA, IdVendedor, CLASE, IDLISTA, IDCOND_CPRA_VTA) VALUES
    ('112010001', 'AV. COLON', '1234', '', '', 'CORDOBA', '   3', '5000', '351-4211001', 'JOSE PEPE', '  80', '20-14523698-3', '   1', 'CENTRO', '   1', 1, '0001', '   2'),
    ('112010002', 'BV. SAN JUAN', '455', '', '', 'CORDOBA', '   3', '5000', '351-4211002', 'ANA TREBOL', '  80', '30-71234567-9', '   1', 'CENTRO', '   1', 2, '0002', '   2'),
    ('112010003', 'DEAN FUNES', '780', '', '', 'CORDOBA', '   3', '5000', '351-4211003', 'RAUL SOSA', '  96', '23456789', '   5', 'CENTRO', '   2', 1, '0001', '   1'),
    ('112010004', 'AV. VELEZ SARSFIELD', '3010', '', '', 'CORDOBA', '   3', '5016', '351-4211004', 'MARTA PINO', '  80', '30-70987654-1', '   1', 'SUR', '   2', 1, '0001', '   2'),
    ('112010005', 'SAN MARTIN', '120', '', '', 'ALTA GRACIA', '   3', '5186', '3547-421005', 'LUIS MARTIN', '  80', '20-22334455-6', '   1', 'SUR', '   3', 3, '0001', '   2'),
    ('112010006', 'BELGRANO', '55', '', '', 'ALTA GRACIA', '   3', '5186', '3547-421006', 'SUSANA LOPEZ', '  96', '28765432', '   5', 'SUR', '   3', 1, '0001', '   1'),
    ('112010007', 'AV. SABATTINI', '2250', '', '', 'CORDOBA', '   3', '5014', '351-4211007', 'OSCAR TRIGO', '  96', '17654321', '   5', 'ESTE', '   1', 1, '0001', '   1'),
    ('112010008', 'O''HIGGINS', '3400', '', '', 'CORDOBA', '   3', '5014', '351-4211008', 'ROSA GARCIA', '  96', '10234567', '   5', 'ESTE', '   1', 1, '0001', '   1'),
    ('112010009', 'AV. MONSENOR PABLO CABRERA', '5100', '', '', 'CORDOBA', '   3', '5008', '351-4211009', 'DIEGO NORTE', '  80', '30-70111222-5', '   1', 'NORTE', '   4', 2, '0002', '   3'),
    ('112010010', 'AV. RICARDO ROJAS', '7600', '', '', 'CORDOBA', '   3', '5021', '351-4211010', 'PABLO PASO', '  96', '30123456', '   5', 'NORTE', '   4', 1, '0001', '   1'),
    ('112010011', 'JUJUY', '1500', '', '', 'CORDOBA', '   3', '5000', '351-4211011', 'HNA. TERESA', '  80', '30-68555444-2', '   4', 'CENTRO', '   2', 1, '0001', '   1'),
    ('112010012', 'AV. SAN MARTIN', '900', '', '', 'VILLA CARLOS PAZ', '   3', '5152', '3541-422012', 'ELENA PAZ', '  80', '27-25987654-0', '   1', 'OESTE', '   3', 1, '0001', '   2'),
    ('112010013', 'LAS HERAS', '45', '', '', 'VILLA CARLOS PAZ', '   3', '5152', '3541-422013', 'MIGUEL LAGOS', '  96', '26111999', '   5', 'OESTE', '   3', 1, '0001', '   1'),
    ('112010014', 'AV. LIBERTAD', '310', '', '', 'VILLA CARLOS PAZ', '   3', '5152', '3541-422014', 'NORA DIAZ', '  80', '20-33444555-7', '   1', 'OESTE', NULL, 4, '0001', '   1'),
    ('112010015', 'CONSTITUCION', '800', '', '', 'RIO CUARTO', '   3', '5800', '358-4623015', 'JORGE RIOS', '  80', '20-16789012-4', '   1', 'SUR', '   2', 3, '0001', '   3'),
    ('112010016', 'SOBREMONTE', '1020', '', '', 'RIO CUARTO', '   3', '5800', '358-4623016', 'ADMINISTRACION', '  80', '30-69999888-7', '   4', 'SUR', '   2', 1, '0001', '   2'),
    ('112010017', 'BELGRANO', '2500', '', '', 'JESUS MARIA', '   3', '5220', '3525-443017', 'ROSA LUNA', '  96', '31222333', '   5', 'NORTE', '   4', 1, '0001', '   1'),
    ('112010018', 'TUCUMAN', '410', '', '', 'JESUS MARIA', '   3', '5220', '3525-443018', 'HUGO MARIA', '  80', '30-71555666-3', '   1', 'NORTE', '   4', 2, '0002', '   3'),
    ('112010019', 'SAN MARTIN', '15', '', '', 'JESUS MARIA', '   3', '5220', '3525-443019', 'CELIA PLAZA', '  96', '35444555', '   5', 'NORTE', NULL, 1, '0001', '   1'),
    ('112010020', 'AV. PUEYRREDON', '640', '', '', 'CORDOBA', '   3', '5000', '351-4211020', 'FEDERICO CLUB', '  80', '20-27888999-1', '   1', 'CENTRO', '   1', 2, '0001', '   2'),
    ('112010021', 'INDEPENDENCIA', '1100', '', '', 'CORDOBA', '   3', '5000', '351-4211021', 'MARCELO CASAS', '  80', '30-70444333-8', '   1', 'CENTRO', '   1', 2, '0001', '   3'),
    ('112010022', 'LOS ALAMOS', '77', '', '', 'CORDOBA', '   3', '5016', '', 'CARMEN VEGA', '  80', '30-71000111-4', '   4', 'SUR', '   2', 1, '0001', '   1'),
    ('112010023', 'AV. RIVADAVIA', '8800', '', '', 'CIUDAD DE BUENOS AIRES', '   1', '1407', '11-46001023', 'GUSTAVO PORTE', '  80', '20-24666777-9', '   1', 'ESTE', '   1', 2, '0002', '   2'),
    ('112010024', '', '', '', '', 'CORDOBA', '', '', '', '', '  96', '40111222', '   5', 'CENTRO', '   1', 1, '0001', '   1'),
    ('112010025', 'RONDEAU', '600', '', '', 'CORDOBA', '   3', '5000', '351-4211025', 'SIN CONTACTO', '  96', '12345678', '   5', 'CENTRO', '   2', 1, '0001', '   1'),
    ('112019999', '', '', '', '', 'CORDOBA', '   3', '5000', '', '', '  96', '0', '   5', 'CENTRO', NULL, 1, '0001', '   1'),
    ('211010001', 'RUTA 9 KM', '695', '', '', 'CORDOBA', '   3', '5000', '351-4990001', 'COMPRAS', '  80', '30-70222333-1', '   1', NULL, NULL, 1, '0003', '   2'),
    ('211010002', 'AV. CIRCUNVALACION', '1200', '', '', 'CORDOBA', '   3', '5016', '351-4990002', 'VENTAS', '  80', '30-70333444-9', '   1', NULL, NULL, 1, '0003', '   2'),
    ('211010003', 'AV. FUERZA AEREA', '3900', '', '', 'CORDOBA', '   3', '5010', '351-4990003', 'PEDIDOS', '  80', '30-70444555-2', '   1', NULL, NULL, 1, '0003', '   1');
INSERT INTO MA_CUENTAS_SALDOS (CUENTA, SALDO, FECHA) VALUES
    ('112010001', 0, '2024-11-07 00:00:00'),
    ('112010002', 7919.5, '2024-11-07 00:00:00'),
    ('112010003', 15839, '2024-11-07 00:00:00'),
    ('112010004', 23757, '2024-11-07 00:00:00'),
    ('112010006', 39596, '2024-11-07 00:00:00'),
    ('112010007', 55145.28, '2024-11-07 00:00:00'),
    ('112010008', 55433.5, '2024-11-07 00:00:00'),
    ('112010009', 63353, '2024-11-07 00:00:00'),
    ('112010011', 79190.5, '2024-11-07 00:00:00'),
    ('112010012', 87110, '2024-11-07 00:00:00'),
    ('112010013', 95028, '2024-11-07 00:00:00'),
    ('112010014', 102947.5, '2024-11-07 00:00:00'),
    ('112010016', 118785, '2024-11-07 00:00:00'),
    ('112010017', 126704.5, '2024-11-07 00:00:00'),
    ('112010018', 134624, '2024-11-07 00:00:00'),
    ('112010019', 142542, '2024-11-07 00:00:00'),
    ('112010021', 158381, '2024-11-07 00:00:00'),
    ('112010022', 166299, '2024-11-07 00:00:00'),
    ('112010023', 174218.5, '2024-11-07 00:00:00'),
    ('112010024', 182138, '2024-11-07 00:00:00'),
    ('211010001', -341000, '2024-11-07 00:00:00');
INSERT INTO MA_CUENTAS_USUARIOS (Cuenta, GrupoUser) VALUES
    ('111010001', 'ADMIN'),
    ('111010001', 'VENTAS'),
    ('111040001', 'ADMIN'),
    ('111020001', 'ADMIN');
-- The payment-means accounts.
UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF' WHERE CODIGO = '111010001';
UPDATE MA_CUENTAS SET MEDIODEPAGO = 'CH' WHERE CODIGO IN ('111020001', '111040001');
INSERT INTO MA_CONTACTOS (CUENTA, Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES
    ('112010001', 'JOSE PEPE', 'AV. COLON 1234', 'CORDOBA', '351-4211001'),
    ('112010002', 'ANA TREBOL', 'BV. SAN JUAN 455', 'CORDOBA', '351-4211002');
INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, PorDto5) VALUES
    ('211010001', '   2', 5, 2, 0, 0, 0);

-- Articles, price lists and stock
INSERT INTO TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES
    ('   1', 'ALMACEN'),
    ('   2', 'BEBIDAS'),
    ('   3', 'LIMPIEZA'),
    ('   4', 'PERFUMERIA'),
    ('   5', 'LACTEOS');
INSERT INTO TA_MARCAS (IDMARCA, DESCRIPCION) VALUES
    ('   1', 'DON ANSELMO'),
    ('   2', 'LA PAMPEANA'),
    ('   3', 'BRILLO SUR'),
    ('   4', 'AGUAS DEL VALLE'),
    ('   5', 'FINCA ROBLES'),
    ('   6', 'VARIOS');
INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_TTE, CODIGOBARRA, CODIGOBARRADUN, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, CODIGOBARRA4, UMCB1, UMCB2, UMCB3, UMCB4, CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, IDFAMILIA, IDMARCA, IDTIPO, TASAIVA, EXENTO, IMPUESTOS, COSTO, MONEDA) VALUES
    ('                     1001', 'YERBA MATE DON ANSELMO 1KG', '  UN', '  CJ', '7791234010011', '1791234010017', '7791000000017', NULL, NULL, NULL, '  UN', NULL, NULL, NULL, 'AP-01001', '211010001', '   1', '   1', '   1', 10.5, 0, 0, 2850, '1'),
    ('                     1002', 'YERBA MATE DON ANSELMO 500G', '  UN', '  CJ', '7791234010028', '1791234010024', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01002', '211010001', '   1', '   1', '   1', 10.5, 0, 0, 1490, '1'),
    ('                     1003', 'AZUCAR LA PAMPEANA 1KG', '  UN', '  CJ', '7791234010035', '1791234010031', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01003', '211010001', '   1', '   2', '   1', 10.5, 0, 0, 980, '1'),
    ('                     1004', 'HARINA 000 LA PAMPEANA 1KG', '  UN', '  CJ', '7791234010042', '1791234010048', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01004', '211010001', '   1', '   2', '   1', 10.5, 0, 0, 720, '1'),
    ('                     1005', 'ARROZ LARGO FINO LA PAMPEANA 1KG', '  UN', '  CJ', '7791234010059', '1791234010055', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01005', '211010001', '   1', '   2', '   1', 10.5, 0, 0, 1150, '1'),
    ('                     1006', 'FIDEOS TALLARINES DON ANSELMO 500G', '  UN', '  CJ', '7791234010066', '1791234010062', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01006', '211010001', '   1', '   1', '   1', 10.5, 0, 0, 640, '1'),
    ('                     1007', 'FIDEOS MOSTACHOL DON ANSELMO 500G', '  UN', '  CJ', '7791234010073', '1791234010079', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01007', '211010001', '   1', '   1', '   1', 10.5, 0, 0, 640, '1'),
    ('                     1008', 'ACEITE DE GIRASOL LA PAMPEANA 1,5L', '  UN', '  CJ', '7791234010080', '1791234010086', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01008', '211010001', '   1', '   2', '   1', 21, 0, 0, 2380, '1'),
    ('                     1009', 'ACEITE DE OLIVA FINCA ROBLES 500ML', '  UN', '  CJ', '7791234010097', '1791234010093', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01009', '211010001', '   1', '   5', '   1', 21, 0, 0, 5400, '1'),
    ('                     1010', 'PURE DE TOMATE DON ANSELMO 520G', '  UN', '  CJ', '7791234010103', '1791234010109', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01010', '211010001', '   1', '   1', '   1', 21, 0, 0, 610, '1'),
    ('                     1011', 'ARVEJAS EN LATA DON ANSELMO 350G', '  UN', '  CJ', '7791234010110', '1791234010116', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01011', '211010001', '   1', '   1', '   1', 21, 0, 0, 580, '1'),
    ('                     1012', 'GALLETITAS DE AGUA LA PAMPEANA 300G', '  UN', '  CJ', '7791234010127', '1791234010123', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01012', '211010001', '   1', '   2', '   1', 21, 0, 0, 830, '1'),
    ('                     1013', 'CAFE MOLIDO DON ANSELMO 250G', '  UN', '  CJ', '7791234010134', '1791234010130', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01013', '211010001', '   1', '   1', '   1', 21, 0, 0, 3650, '1'),
    ('                     1014', 'SAL FINA LA PAMPEANA 500G', '  UN', '  CJ', '7791234010141', '1791234010147', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01014', '211010001', '   1', '   2', '   1', 21, 0, 0, 390, '1'),
    ('                     1015', 'VINAGRE DE ALCOHOL FINCA ROBLES 1L', '  UN', '  CJ', '7791234010158', '1791234010154', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01015', '211010001', '   1', '   5', '   1', 21, 0, 0, 560, '1'),
    ('                     1016', 'MAYONESA DON ANSELMO 475G', '  UN', '  CJ', '7791234010165', '1791234010161', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01016', '211010001', '   1', '   1', '   1', 21, 0, 0, 1320, '1'),
    ('                     1017', 'DULCE DE LECHE LA PAMPEANA 400G', '  UN', '  CJ', '7791234010172', '1791234010178', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01017', '211010001', '   5', '   2', '   1', 21, 0, 0, 1780, '1'),
    ('                     1018', 'LECHE ENTERA SACHET 1L', '  LT', NULL, '7791234010189', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01018', '211010001', '   5', '   6', '   1', 0, 1, 0, 890, '1'),
    ('                     1019', 'QUESO CREMOSO LA PAMPEANA X KG', '  KG', NULL, '7791234010196', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01019', '211010001', '   5', '   2', '   1', 21, 0, 0, 6900, '1'),
    ('                     1020', 'MANTECA LA PAMPEANA 200G', '  UN', '  CJ', '7791234010202', '1791234010208', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AP-01020', '211010001', '   5', '   2', '   1', 21, 0, 0, 1650, '1'),
    ('                     2001', 'AGUA MINERAL AGUAS DEL VALLE 2L', '  UN', '  CJ', '7799012020016', '1799012020012', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02001', '211010003', '   2', '   4', '   1', 21, 0, 0, 620, '1'),
    ('                     2002', 'AGUA CON GAS AGUAS DEL VALLE 1,5L', '  UN', '  CJ', '7799012020023', '1799012020029', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02002', '211010003', '   2', '   4', '   1', 21, 0, 0, 590, '1'),
    ('                     2003', 'GASEOSA COLA AGUAS DEL VALLE 2,25L', '  UN', '  CJ', '7799012020030', '1799012020036', NULL, '7791000000024', NULL, NULL, NULL, '  UN', NULL, NULL, 'BA-02003', '211010003', '   2', '   4', '   1', 21, 0, 0, 1390, '1'),
    ('                     2004', 'GASEOSA LIMA LIMON AGUAS DEL VALLE 2,25L', '  UN', '  CJ', '7799012020047', '1799012020043', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02004', '211010003', '   2', '   4', '   1', 21, 0, 0, 1390, '1'),
    ('                     2005', 'JUGO DE NARANJA AGUAS DEL VALLE 1L', '  UN', '  CJ', '7799012020054', '1799012020050', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02005', '211010003', '   2', '   4', '   1', 21, 0, 0, 980, '1'),
    ('                     2006', 'VINO TINTO MALBEC FINCA ROBLES 750ML', '  UN', '  CJ', '7799012020061', '1799012020067', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02006', '211010003', '   2', '   5', '   1', 21, 0, 0, 3900, '1'),
    ('                     2007', 'VINO BLANCO TORRONTES FINCA ROBLES 750ML', '  UN', '  CJ', '7799012020078', '1799012020074', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02007', '211010003', '   2', '   5', '   1', 21, 0, 0, 3600, '1'),
    ('                     2008', 'CERVEZA RUBIA AGUAS DEL VALLE 1L', '  UN', '  CJ', '7799012020085', '1799012020081', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BA-02008', '211010003', '   2', '   4', '   1', 21, 0, 0, 1450, '1'),
    ('                     3001', 'LAVANDINA BRILLO SUR 1L', '  UN', '  CJ', '7795678030017', '1795678030013', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03001', '211010002', '   3', '   3', '   2', 21, 0, 0, 540, '1'),
    ('                     3002', 'DETERGENTE BRILLO SUR 750ML', '  UN', '  CJ', '7795678030024', '1795678030020', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03002', '211010002', '   3', '   3', '   2', 21, 0, 0, 1180, '1'),
    ('                     3003', 'JABON EN POLVO BRILLO SUR 800G', '  UN', '  CJ', '7795678030031', '1795678030037', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03003', '211010002', '   3', '   3', '   2', 21, 0, 0, 2750, '1'),
    ('                     3004', 'LIMPIADOR DE PISOS BRILLO SUR 900ML', '  UN', '  CJ', '7795678030048', '1795678030044', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03004', '211010002', '   3', '   3', '   2', 21, 0, 0, 990, '1'),
    ('                     3005', 'ESPONJA MULTIUSO BRILLO SUR X3', '  PK', '  CJ', '7795678030055', '1795678030051', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03005', '211010002', '   3', '   3', '   2', 21, 0, 0, 860, '1'),
    ('                     3006', 'BOLSAS DE RESIDUOS 50X70 X10', '  PK', '  CJ', '7795678030062', '1795678030068', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03006', '211010002', '   3', '   6', '   2', 21, 0, 0, 720, '1'),
    ('                     3007', 'TRAPO DE PISO GRIS', '  UN', NULL, '7795678030079', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-03007', '211010002', '   3', '   6', '   2', 21, 0, 0, 650, '1'),
    ('                     4001', 'JABON DE TOCADOR BRILLO SUR 125G', '  UN', '  CJ', '7795678040016', '1795678040012', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-04001', '211010002', '   4', '   3', '   1', 21, 0, 0, 480, '1'),
    ('                     4002', 'SHAMPOO BRILLO SUR 400ML', '  UN', '  CJ', '7795678040023', '1795678040029', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-04002', '211010002', '   4', '   3', '   1', 21, 0, 0, 2150, '1'),
    ('                     4003', 'PAPEL HIGIENICO X4 ROLLOS', '  PK', '  CJ', '7795678040030', '1795678040036', NULL, NULL, '7791000000031', NULL, NULL, NULL, '  CJ', NULL, 'BS-04003', '211010002', '   4', '   6', '   1', 21, 0, 0, 1380, '1'),
    ('                     4004', 'PASTA DENTAL BRILLO SUR 90G', '  UN', '  CJ', '7795678040047', '1795678040043', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-04004', '211010002', '   4', '   3', '   1', 21, 0, 0, 1260, '1'),
    ('                     4005', 'DESODORANTE AEROSOL BRILLO SUR 150ML', '  UN', '  CJ', '7795678040054', '1795678040050', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'BS-04005', '211010002', '   4', '   3', '   1', 21, 0, 0, 1990, '1');
INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION, IDMONEDA, CONIVA) VALUES
    ('0001', 'V', 'LISTA GENERAL', '1', 0),
    ('0002', 'V', 'LISTA MAYORISTA', '1', 0),
    ('0003', 'C', 'COMPRAS A PROVEEDORES', '1', 0);
INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, PRECIO9, PRECIO10, FHOFERTADESDE, FHOFERTAHASTA, CANTIDADOF2, CANTIDADOF3) VALUES
    ('0001', 'V', '                     1001', NULL, 4560, 4275, 4132.5, 3990, 3705, 3847.5, 3562.5, 3420, 3762, 3648, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1002', NULL, 2384, 2235, 2160.5, 2086, 1937, 2011.5, 1862.5, 1788, 1966.8, 1907.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1003', NULL, 1568, 1470, 1421, 1372, 1274, 1323, 1225, 1176, 1293.6, 1254.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1004', NULL, 1152, 1080, 1044, 1008, 936, 972, 900, 864, 950.4, 921.6, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1005', NULL, 1840, 1725, 1667.5, 1610, 1495, 1552.5, 1437.5, 1380, 1518, 1472, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1006', NULL, 1024, 960, 928, 896, 832, 864, 800, 768, 844.8, 819.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1007', NULL, 1024, 960, 928, 896, 832, 864, 800, 768, 844.8, 819.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1008', NULL, 3808, 3570, 3451, 3332, 3094, 3213, 2975, 2856, 3141.6, 3046.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1009', NULL, 8640, 8100, 7830, 7560, 7020, 7290, 6750, 6480, 7128, 6912, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1010', NULL, 976, 915, 884.5, 854, 793, 823.5, 762.5, 732, 805.2, 780.8, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1011', NULL, 928, 870, 841, 812, 754, 783, 725, 696, 765.6, 742.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1012', NULL, 1328, 1245, 1203.5, 1162, 1079, 1120.5, 1037.5, 996, 1095.6, 1062.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1013', NULL, 5840, 5475, 5292.5, 5110, 4745, 4927.5, 4562.5, 4380, 4818, 4672, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1014', NULL, 624, 585, 565.5, 546, 507, 526.5, 487.5, 468, 514.8, 499.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1015', NULL, 896, 840, 812, 784, 728, 756, 700, 672, 739.2, 716.8, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1016', NULL, 2112, 1980, 1914, 1848, 1716, 1782, 1650, 1584, 1742.4, 1689.6, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1017', NULL, 2848, 2670, 2581, 2492, 2314, 2403, 2225, 2136, 2349.6, 2278.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1018', NULL, 1424, 1335, 1290.5, 1246, 1157, 1201.5, 1112.5, 1068, 1174.8, 1139.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1019', NULL, 11040, 10350, 10005, 9660, 8970, 9315, 8625, 8280, 9108, 8832, NULL, NULL, 0, 0),
    ('0001', 'V', '                     1020', NULL, 2640, 2475, 2392.5, 2310, 2145, 2227.5, 2062.5, 1980, 2178, 2112, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2001', NULL, 992, 930, 899, 868, 806, 837, 775, 744, 818.4, 793.6, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2002', NULL, 944, 885, 855.5, 826, 767, 796.5, 737.5, 708, 778.8, 755.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2003', NULL, 2224, 2085, 2015.5, 1946, 1807, 1876.5, 1737.5, 1668, 1834.8, 1779.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2004', NULL, 2224, 2085, 2015.5, 1946, 1807, 1876.5, 1737.5, 1668, 1834.8, 1779.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2005', NULL, 1568, 1470, 1421, 1372, 1274, 1323, 1225, 1176, 1293.6, 1254.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2006', NULL, 6240, 5850, 5655, 5460, 5070, 5265, 4875, 4680, 5148, 4992, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2007', NULL, 5760, 5400, 5220, 5040, 4680, 4860, 4500, 4320, 4752, 4608, NULL, NULL, 0, 0),
    ('0001', 'V', '                     2008', NULL, 2320, 2175, 2102.5, 2030, 1885, 1957.5, 1812.5, 1740, 1914, 1856, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3001', NULL, 864, 810, 783, 756, 702, 729, 675, 648, 712.8, 691.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3002', NULL, 1888, 1770, 1711, 1652, 1534, 1593, 1475, 1416, 1557.6, 1510.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3003', NULL, 4400, 4125, 3987.5, 3850, 3575, 3712.5, 3437.5, 3300, 3630, 3520, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3004', NULL, 1584, 1485, 1435.5, 1386, 1287, 1336.5, 1237.5, 1188, 1306.8, 1267.2, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3005', NULL, 1376, 1290, 1247, 1204, 1118, 1161, 1075, 1032, 1135.2, 1100.8, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3006', NULL, 1152, 1080, 1044, 1008, 936, 972, 900, 864, 950.4, 921.6, NULL, NULL, 0, 0),
    ('0001', 'V', '                     3007', NULL, 1040, 975, 942.5, 910, 845, 877.5, 812.5, 780, 858, 832, NULL, NULL, 0, 0),
    ('0001', 'V', '                     4001', NULL, 768, 720, 696, 672, 624, 648, 600, 576, 633.6, 614.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     4002', NULL, 3440, 3225, 3117.5, 3010, 2795, 2902.5, 2687.5, 2580, 2838, 2752, NULL, NULL, 0, 0),
    ('0001', 'V', '                     4003', NULL, 2208, 2070, 2001, 1932, 1794, 1863, 1725, 1656, 1821.6, 1766.4, NULL, NULL, 0, 0),
    ('0001', 'V', '                     4004', NULL, 2016, 1890, 1827, 1764, 1638, 1701, 1575, 1512, 1663.2, 1612.8, NULL, NULL, 0, 0),
    ('0001', 'V', '                     4005', NULL, 3184, 2985, 2885.5, 2786, 2587, 2686.5, 2487.5, 2388, 2626.8, 2547.2, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1001', NULL, 4195.2, 3933, 3801.9, 3670.8, 3408.6, 3539.7, 3277.5, 3146.4, 3461.04, 3356.16, '2024-01-01 00:00:00', NULL, 0, 0),
    ('0002', 'V', '                     1002', NULL, 2193.28, 2056.2, 1987.66, 1919.12, 1782.04, 1850.58, 1713.5, 1644.96, 1809.46, 1754.62, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1003', NULL, 1442.56, 1352.4, 1307.32, 1262.24, 1172.08, 1217.16, 1127, 1081.92, 1190.11, 1154.05, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1004', NULL, 1059.84, 993.6, 960.48, 927.36, 861.12, 894.24, 828, 794.88, 874.37, 847.87, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1005', NULL, 1692.8, 1587, 1534.1, 1481.2, 1375.4, 1428.3, 1322.5, 1269.6, 1396.56, 1354.24, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1006', NULL, 942.08, 883.2, 853.76, 824.32, 765.44, 794.88, 736, 706.56, 777.22, 753.66, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1007', NULL, 942.08, 883.2, 853.76, 824.32, 765.44, 794.88, 736, 706.56, 777.22, 753.66, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1008', NULL, 3503.36, 3284.4, 3174.92, 3065.44, 2846.48, 2955.96, 2737, 2627.52, 2890.27, 2802.69, '2023-01-01 00:00:00', '2023-12-31 00:00:00', 0, 0),
    ('0002', 'V', '                     1009', NULL, 7948.8, 7452, 7203.6, 6955.2, 6458.4, 6706.8, 6210, 5961.6, 6557.76, 6359.04, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1010', NULL, 897.92, 841.8, 813.74, 785.68, 729.56, 757.62, 701.5, 673.44, 740.78, 718.34, NULL, NULL, 24, 48),
    ('0002', 'V', '                     1011', NULL, 853.76, 800.4, 773.72, 747.04, 693.68, 720.36, 667, 640.32, 704.35, 683.01, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1012', NULL, 1221.76, 1145.4, 1107.22, 1069.04, 992.68, 1030.86, 954.5, 916.32, 1007.95, 977.41, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1013', NULL, 5372.8, 5037, 4869.1, 4701.2, 4365.4, 4533.3, 4197.5, 4029.6, 4432.56, 4298.24, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1014', NULL, 574.08, 538.2, 520.26, 502.32, 466.44, 484.38, 448.5, 430.56, 473.62, 459.26, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1015', NULL, 824.32, 772.8, 747.04, 721.28, 669.76, 695.52, 644, 618.24, 680.06, 659.46, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1016', NULL, 1943.04, 1821.6, 1760.88, 1700.16, 1578.72, 1639.44, 1518, 1457.28, 1603.01, 1554.43, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1017', NULL, 2620.16, 2456.4, 2374.52, 2292.64, 2128.88, 2210.76, 2047, 1965.12, 2161.63, 2096.13, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1018', NULL, 1310.08, 1228.2, 1187.26, 1146.32, 1064.44, 1105.38, 1023.5, 982.56, 1080.82, 1048.06, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1019', NULL, 10156.8, 9522, 9204.6, 8887.2, 8252.4, 8569.8, 7935, 7617.6, 8379.36, 8125.44, NULL, NULL, 0, 0),
    ('0002', 'V', '                     1020', NULL, 2428.8, 2277, 2201.1, 2125.2, 1973.4, 2049.3, 1897.5, 1821.6, 2003.76, 1943.04, NULL, NULL, 0, 0),
    ('0002', 'V', '                     2001', NULL, 912.64, 855.6, 827.08, 798.56, 741.52, 770.04, 713, 684.48, 752.93, 730.11, NULL, NULL, 12, 24),
    ('0002', 'V', '                     2002', NULL, 868.48, 814.2, 787.06, 759.92, 705.64, 732.78, 678.5, 651.36, 716.5, 694.78, NULL, NULL, 0, 0),
    ('0002', 'V', '                     2003', NULL, 2046.08, 1918.2, 1854.26, 1790.32, 1662.44, 1726.38, 1598.5, 1534.56, 1688.02, 1636.86, '2024-01-01 00:00:00', '2030-12-31 00:00:00', 0, 0),
    ('0002', 'V', '                     2004', NULL, 2046.08, 1918.2, 1854.26, 1790.32, 1662.44, 1726.38, 1598.5, 1534.56, 1688.02, 1636.86, NULL, NULL, 0, 0),
    ('0002', 'V', '                     2005', NULL, 1442.56, 1352.4, 1307.32, 1262.24, 1172.08, 1217.16, 1127, 1081.92, 1190.11, 1154.05, NULL, NULL, 0, 0),
    ('0002', 'V', '                     2006', NULL, 5740.8, 5382, 5202.6, 5023.2, 4664.4, 4843.8, 4485, 4305.6, 4736.16, 4592.64, NULL, NULL, 0, 0),
    ('0002', 'V', '                     2007', NULL, 5299.2, 4968, 4802.4, 4636.8, 4305.6, 4471.2, 4140, 3974.4, 4371.84, 4239.36, NULL, NULL, 0, 0),
    ('0002', 'V', '                     2008', NULL, 2134.4, 2001, 1934.3, 1867.6, 1734.2, 1800.9, 1667.5, 1600.8, 1760.88, 1707.52, NULL, NULL, 0, 0),
    ('0002', 'V', '                     3001', NULL, 794.88, 745.2, 720.36, 695.52, 645.84, 670.68, 621, 596.16, 655.78, 635.9, NULL, NULL, 12, 0),
    ('0002', 'V', '                     3002', NULL, 1736.96, 1628.4, 1574.12, 1519.84, 1411.28, 1465.56, 1357, 1302.72, 1432.99, 1389.57, '2024-06-01 00:00:00', '2030-12-31 00:00:00', 0, 0),
    ('0002', 'V', '                     3003', NULL, 4048, 3795, 3668.5, 3542, 3289, 3415.5, 3162.5, 3036, 3339.6, 3238.4, NULL, NULL, 0, 0),
    ('0002', 'V', '                     3004', NULL, 1457.28, 1366.2, 1320.66, 1275.12, 1184.04, 1229.58, 1138.5, 1092.96, 1202.26, 1165.82, NULL, NULL, 0, 0),
    ('0002', 'V', '                     3005', NULL, 1265.92, 1186.8, 1147.24, 1107.68, 1028.56, 1068.12, 989, 949.44, 1044.38, 1012.74, NULL, NULL, 0, 0),
    ('0002', 'V', '                     3006', NULL, 1059.84, 993.6, 960.48, 927.36, 861.12, 894.24, 828, 794.88, 874.37, 847.87, NULL, NULL, 0, 0),
    ('0002', 'V', '                     3007', NULL, 956.8, 897, 867.1, 837.2, 777.4, 807.3, 747.5, 717.6, 789.36, 765.44, NULL, NULL, 0, 0),
    ('0002', 'V', '                     4001', NULL, 706.56, 662.4, 640.32, 618.24, 574.08, 596.16, 552, 529.92, 582.91, 565.25, NULL, NULL, 0, 0),
    ('0002', 'V', '                     4002', NULL, 3164.8, 2967, 2868.1, 2769.2, 2571.4, 2670.3, 2472.5, 2373.6, 2610.96, 2531.84, NULL, NULL, 0, 0),
    ('0002', 'V', '                     4003', NULL, 2031.36, 1904.4, 1840.92, 1777.44, 1650.48, 1713.96, 1587, 1523.52, 1675.87, 1625.09, NULL, NULL, 0, 0),
    ('0002', 'V', '                     4004', NULL, 1854.72, 1738.8, 1680.84, 1622.88, 1506.96, 1564.92, 1449, 1391.04, 1530.14, 1483.78, NULL, NULL, 0, 0),
    ('0002', 'V', '                     4005', NULL, 2929.28, 2746.2, 2654.66, 2563.12, 2380.04, 2471.58, 2288.5, 2196.96, 2416.66, 2343.42, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1001', 'AP-01001', 2850, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1002', 'AP-01002', 1490, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1003', 'AP-01003', 980, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1004', 'AP-01004', 720, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1005', 'AP-01005', 1150, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1006', 'AP-01006', 640, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1007', 'AP-01007', 640, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1008', 'AP-01008', 2380, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1009', 'AP-01009', 5400, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1010', 'AP-01010', 610, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1011', 'AP-01011', 580, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1012', 'AP-01012', 830, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1013', 'AP-01013', 3650, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1014', 'AP-01014', 390, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1015', 'AP-01015', 560, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1016', 'AP-01016', 1320, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1017', 'AP-01017', 1780, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1018', 'AP-01018', 890, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1019', 'AP-01019', 6900, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     1020', 'AP-01020', 1650, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2001', 'BA-02001', 620, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2002', 'BA-02002', 590, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2003', 'BA-02003', 1390, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2004', 'BA-02004', 1390, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2005', 'BA-02005', 980, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2006', 'BA-02006', 3900, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2007', 'BA-02007', 3600, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     2008', 'BA-02008', 1450, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3001', 'BS-03001', 540, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3002', 'BS-03002', 1180, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3003', 'BS-03003', 2750, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3004', 'BS-03004', 990, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3005', 'BS-03005', 860, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3006', 'BS-03006', 720, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     3007', 'BS-03007', 650, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     4001', 'BS-04001', 480, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     4002', 'BS-04002', 2150, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     4003', 'BS-04003', 1380, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     4004', 'BS-04004', 1260, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),
    ('0003', 'C', '                     4005', 'BS-04005', 1990, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0);
INSERT INTO STK_EXISTENCIAS (IDARTICULO, IDDEPOSITO, STOCK, PUNTOPEDIDO) VALUES
    ('                     1001', '   1', 12, 10),
    ('                     1002', '   1', 49, 10),
    ('                     1002', '   2', 11, 5),
    ('                     1003', '   1', 86, 10),
    ('                     1003', '   2', 22, 5),
    ('                     1004', '   1', 123, 10),
    ('                     1004', '   2', 33, 5),
    ('                     1005', '   1', 160, 10),
    ('                     1005', '   2', 44, 5),
    ('                     1006', '   1', 17, 10),
    ('                     1007', '   1', 54, 10),
    ('                     1008', '   1', 91, 10),
    ('                     1008', '   2', 17, 5),
    ('                     1009', '   1', 128, 10),
    ('                     1010', '   1', 165, 10),
    ('                     1010', '   2', 39, 5),
    ('                     1011', '   1', 22, 10),
    ('                     1012', '   1', 59, 10),
    ('                     1012', '   2', 1, 5),
    ('                     1013', '   1', 96, 10),
    ('                     1014', '   1', 133, 10),
    ('                     1015', '   1', 170, 10),
    ('                     1016', '   1', 27, 10),
    ('                     1016', '   2', 45, 5),
    ('                     1017', '   1', 64, 10),
    ('                     1017', '   2', 56, 5),
    ('                     1018', '   1', 101, 10),
    ('                     1018', '   2', 7, 5),
    ('                     1019', '   1', 18.5, 10),
    ('                     1020', '   1', 175, 10),
    ('                     2001', '   1', 32, 10),
    ('                     2001', '   2', 40, 5),
    ('                     2002', '   1', 69, 10),
    ('                     2002', '   2', 51, 5),
    ('                     2003', '   1', 106, 10),
    ('                     2003', '   2', 2, 5),
    ('                     2004', '   1', 143, 10),
    ('                     2004', '   2', 13, 5),
    ('                     2005', '   1', 180, 10),
    ('                     2006', '   1', 37, 10),
    ('                     2006', '   2', 35, 5),
    ('                     2007', '   1', 62, 10),
    ('                     2008', '   1', 111, 10),
    ('                     2008', '   2', 57, 5),
    ('                     3001', '   1', 148, 10),
    ('                     3001', '   2', 8, 5),
    ('                     3002', '   1', 185, 10),
    ('                     3002', '   2', 19, 5),
    ('                     3003', '   1', 42, 10),
    ('                     3004', '   1', 79, 10),
    ('                     3004', '   2', 41, 5),
    ('                     3005', '   1', 116, 10),
    ('                     3006', '   1', 153, 10),
    ('                     3007', '   1', 178, 10),
    ('                     4001', '   1', 47, 10),
    ('                     4001', '   2', 25, 5),
    ('                     4002', '   1', 84, 10),
    ('                     4003', '   1', 121, 10),
    ('                     4003', '   2', 47, 5),
    ('                     4004', '   1', 158, 10),
    ('                     4005', '   1', 15, 10);

-- Voucher types and numbering series
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES
    ('  NP', 'NOTA DE PEDIDO'),
    ('  FC', 'FACTURA'),
    ('  NC', 'NOTA DE CREDITO'),
    ('  ND', 'NOTA DE DEBITO'),
    ('  RC', 'REMITO'),
    ('  CB', 'RECIBO'),
    ('CBFP', 'RECIBO DE CONTADO'),
    ('  PG', 'ORDEN DE PAGO'),
    ('  OC', 'ORDEN DE COMPRA'),
    (' FCC', 'FACTURA DE COMPRA'),
    (' NCC', 'NOTA DE CREDITO DE COMPRA'),
    ('  IR', 'INFORME DE RECEPCION'),
    (' AJP', 'AJUSTE POSITIVO DE STOCK'),
    (' AJN', 'AJUSTE NEGATIVO DE STOCK'),
    ('  VS', 'VALE DE SALIDA'),
    ('  VJ', 'VIAJE DE REPARTO');
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, Modificanumeracion, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA, AVence, B_SUC_DEFAULT, B_ULTIMO_NRO, B_NRO_HASTA, BVence, C_SUC_DEFAULT, C_ULTIMO_NRO, C_NRO_HASTA, CVence, E_SUC_DEFAULT, E_ULTIMO_NRO, E_NRO_HASTA, EVence, M_SUC_DEFAULT, M_ULTIMO_NRO, M_NRO_HASTA, MVence, R_SUC_DEFAULT, R_ULTIMO_NRO, R_NRO_HASTA, RVence, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_HASTA, XVence) VALUES
    ('  NP', 1, 'NOTAS DE PEDIDO', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 6, 99999999, NULL),
    ('  FC', 1, 'FACTURAS CASA CENTRAL', '   1', 'AB', 'NO', '0001', 57, 99999999, '2030-12-31 00:00:00', '0001', 105, 99999999, '2030-12-31 00:00:00', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL),
    ('  FC', 2, 'FACTURAS SUCURSAL NORTE', '   2', 'AB', 'NO', '0002', 8, 99999999, NULL, '0002', 21, 99999999, NULL, '0002', 0, 99999999, NULL, '0002', 0, 99999999, NULL, '0002', 0, 99999999, NULL, '0002', 0, 99999999, NULL, '0002', 0, 99999999, NULL),
    ('  NC', 1, 'NOTAS DE CREDITO', '', 'AB', 'NO', '0001', 12, 99999999, NULL, '0001', 30, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL),
    ('  ND', 1, 'NOTAS DE DEBITO', '', 'AB', 'NO', '0001', 3, 99999999, NULL, '0001', 4, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL),
    ('  RC', 1, 'REMITOS', '', 'R', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 210, 99999999, NULL, '0001', 0, 99999999, NULL),
    ('  CB', 1, 'RECIBOS', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 45, 99999999, NULL),
    ('CBFP', 1, 'RECIBOS DE CONTADO', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL),
    ('  OC', 1, 'ORDENES DE COMPRA', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 12, 99999999, NULL),
    ('  IR', 1, 'INFORMES DE RECEPCION', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 8, 99999999, NULL),
    (' AJP', 1, 'AJUSTES POSITIVOS DE STOCK', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 2, 99999999, NULL),
    (' AJN', 1, 'AJUSTES NEGATIVOS DE STOCK', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 1, 99999999, NULL),
    ('  VS', 1, 'VALES DE SALIDA', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL),
    ('  VJ', 1, 'VIAJES DE REPARTO', '', 'X', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL);

-- Sales vouchers: orders 0001-00000001-X to 0001-00000003-X of reception 1 (the first one invoiced),
-- orders 0001-00000004-X to 0001-00000006-X of reception 2 (the last one arrived without lines), the
-- invoice 0001-00000105-B and the receipt 0001-00000045-X
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, TELEFONO, LOCALIDAD, IDPROVINCIA, CODIGOPOSTAL, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IDPALM, IDVENDEDOR, FECHA, IDCOND_CPRA_VTA, NROCOMPROBANTEASOCIADO, FECHAESTFIN, FECHAESTINICIO, COMENTARIOS, SUCURSAL, NUMERO, LETRA, MONEDA, COTIZACION, TRANSMISION, UNEGOCIO, CLASEPRECIO, IDLISTA, USUARIO, FINALIZADO, ALICIVA, IMPORTE_S_IVA, IMPORTEIVA, NETOGRAVADO, IMPORTEINSUMOS, IMPORTE) VALUES
    ('000100000001X', 0, 'NP', '112010007', 'PANADERIA EL TRIGAL', 'AV. SABATTINI 2250  ', '351-4211007', 'CORDOBA', '   3', '5014', '  96', '17654321', '   5', 'ESTE', '   1', '2024-11-04 00:00:00', '   1', '100231', '2024-11-04 00:00:00', '2024-11-04 09:16:00', 'ENTREGAR ANTES DE LAS 10', '0001', '00000001', 'X', '   1', 1, 1, '   1', 1, '0001', NULL, 1, 0, 85145.28, 0, 0, 85145.28, 85145.28),
    ('000100000002X', 0, 'NP', '112010001', 'ALMACEN DON PEPE', 'AV. COLON 1234  ', '351-4211001', 'CORDOBA', '   3', '5000', '  80', '20-14523698-3', '   1', 'CENTRO', '   1', '2024-11-04 00:00:00', '   2', '100232', '2024-11-04 00:00:00', '2024-11-04 10:17:00', '', '0001', '00000002', 'X', '   1', 1, 1, '   1', 1, '0001', NULL, 0, 0, 161776, 0, 0, 161776, 161776),
    ('000100000003X', 0, 'NP', '112010003', 'KIOSCO LA ESQUINA', 'DEAN FUNES 780  ', '351-4211003', 'CORDOBA', '   3', '5000', '  96', '23456789', '   5', 'CENTRO', '   2', '2024-11-04 00:00:00', '   1', '100233', '2024-11-04 00:00:00', '2024-11-04 11:18:00', 'SIN CAMBIOS', '0001', '00000003', 'X', '   1', 1, 1, '   1', 1, '0001', NULL, 0, 0, 52039.68, 0, 0, 52039.68, 52039.68),
    ('000100000004X', 0, 'NP', '112010012', 'AUTOSERVICIO CARLOS PAZ', 'AV. SAN MARTIN 900  ', '3541-422012', 'VILLA CARLOS PAZ', '   3', '5152', '  80', '27-25987654-0', '   1', 'OESTE', '   3', '2024-11-05 00:00:00', '   2', '100240', '2024-11-05 00:00:00', '2024-11-05 12:19:00', '', '0001', '00000004', 'X', '   1', 1, 2, '   1', 1, '0001', NULL, 0, 0, 84256, 0, 0, 84256, 84256),
    ('000100000005X', 0, 'NP', '112019999', 'CONSUMIDOR FINAL', '   ', '', 'CORDOBA', '   3', '5000', '  96', '0', '   5', 'CENTRO', '   4', '2024-11-05 00:00:00', '   1', '100241', '2024-11-05 00:00:00', '2024-11-05 13:20:00', 'CLIENTE NUEVO: KIOSCO LAS PALMAS', '0001', '00000005', 'X', '   1', 1, 2, '   1', 1, '0001', NULL, 0, 0, 31324.48, 0, 0, 31324.48, 31324.48),
    ('000100000006X', 0, 'NP', '112010015', 'ALMACEN RIO CUARTO', 'CONSTITUCION 800  ', '358-4623015', 'RIO CUARTO', '   3', '5800', '  80', '20-16789012-4', '   1', 'SUR', '   2', '2024-11-05 00:00:00', '   3', '100242', '2024-11-05 00:00:00', '2024-11-05 14:21:00', '', '0001', '00000006', 'X', '   1', 1, 2, '   1', 3, '0001', NULL, 0, 0, 18450, 0, 0, 18450, 18450),
    ('000100000105B', 0, '  FC', '112010007', 'PANADERIA EL TRIGAL', 'AV. SABATTINI 2250  ', '351-4211007', 'CORDOBA', '   3', '5014', '  96', '17654321', '   5', 'ESTE', '   1', '2024-11-06 00:00:00', '   1', NULL, '2024-11-06 00:00:00', '2024-11-06 00:00:00', 'SEGUN PEDIDO 0001-00000001', '0001', '00000105', 'B', '   1', 1, NULL, '   1', 1, '0001', 'demo', 1, 21, 70368, 14777.28, 70368, 85145.28, 85145.28),
    ('000100000045X', 0, '  CB', '112010007', 'PANADERIA EL TRIGAL', 'AV. SABATTINI 2250  ', '351-4211007', 'CORDOBA', '   3', '5014', '  96', '17654321', '   5', 'ESTE', '   1', '2024-11-07 00:00:00', '   1', NULL, NULL, NULL, 'PAGO A CUENTA FACTURA 0001-00000105', '0001', '00000045', 'X', '   1', 1, NULL, '   1', NULL, NULL, 'demo', 1, 0, 30000, 0, 0, 0, 30000);
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, CANTIDAD, CANTIDADUD, ALICIVA, IMPORTE, IMPORTE_S_IVA, TOTAL, IDUNIDAD, IDUNIDADBASE, COSTO, EXENTO, IDCAJA) VALUES
    ('NP', '000100000001X', 0, '                     1008', 'ACEITE DE GIRASOL LA PAMPEANA 1,5L', 6, 6, 21, 4607.68, 3808, 27646.08, '  UN', 'UN', 2380, 0, '   1'),
    ('NP', '000100000001X', 0, '                     1012', 'GALLETITAS DE AGUA LA PAMPEANA 300G', 10, 10, 21, 1606.88, 1328, 16068.8, '  UN', 'UN', 830, 0, '   1'),
    ('NP', '000100000001X', 0, '                     2003', 'GASEOSA COLA AGUAS DEL VALLE 2,25L', 12, 12, 21, 2691.04, 2224, 32292.48, '  UN', 'UN', 1390, 0, '   1'),
    ('NP', '000100000001X', 0, '                     3002', 'DETERGENTE BRILLO SUR 750ML', 4, 4, 21, 2284.48, 1888, 9137.92, '  UN', 'UN', 1180, 0, '   1'),
    ('NP', '000100000002X', 0, '                     1001', 'YERBA MATE DON ANSELMO 1KG', 10, 10, 10.5, 4560, 4560, 45600, '  UN', 'UN', 2850, 0, '   1'),
    ('NP', '000100000002X', 0, '                     1003', 'AZUCAR LA PAMPEANA 1KG', 20, 20, 10.5, 1568, 1568, 31360, '  UN', 'UN', 980, 0, '   1'),
    ('NP', '000100000002X', 0, '                     1004', 'HARINA 000 LA PAMPEANA 1KG', 20, 20, 10.5, 1152, 1152, 23040, '  UN', 'UN', 720, 0, '   1'),
    ('NP', '000100000002X', 0, '                     1018', 'LECHE ENTERA SACHET 1L', 24, 24, 0, 1424, 1424, 34176, '  LT', 'LT', 890, 1, '   1'),
    ('NP', '000100000002X', 0, '                     1019', 'QUESO CREMOSO LA PAMPEANA X KG', 2.5, 2.5, 21, 11040, 11040, 27600, '  KG', 'KG', 6900, 0, '   1'),
    ('NP', '000100000003X', 0, '                     2001', 'AGUA MINERAL AGUAS DEL VALLE 2L', 6, 6, 21, 1200.32, 992, 7201.92, '  UN', 'UN', 620, 0, '   1'),
    ('NP', '000100000003X', 0, '                     2008', 'CERVEZA RUBIA AGUAS DEL VALLE 1L', 12, 12, 21, 2807.2, 2320, 33686.4, '  UN', 'UN', 1450, 0, '   1'),
    ('NP', '000100000003X', 0, '                     4001', 'JABON DE TOCADOR BRILLO SUR 125G', 12, 12, 21, 929.28, 768, 11151.36, '  UN', 'UN', 480, 0, '   1'),
    ('NP', '000100000004X', 0, '                     1006', 'FIDEOS TALLARINES DON ANSELMO 500G', 20, 20, 10.5, 1024, 1024, 20480, '  UN', 'UN', 640, 0, '   1'),
    ('NP', '000100000004X', 0, '                     1007', 'FIDEOS MOSTACHOL DON ANSELMO 500G', 20, 20, 10.5, 1024, 1024, 20480, '  UN', 'UN', 640, 0, '   1'),
    ('NP', '000100000004X', 0, '                     1010', 'PURE DE TOMATE DON ANSELMO 520G', 24, 24, 21, 976, 976, 23424, '  UN', 'UN', 610, 0, '   1'),
    ('NP', '000100000004X', 0, '                     3001', 'LAVANDINA BRILLO SUR 1L', 12, 12, 21, 864, 864, 10368, '  UN', 'UN', 540, 0, '   1'),
    ('NP', '000100000004X', 0, '                     3004', 'LIMPIADOR DE PISOS BRILLO SUR 900ML', 6, 6, 21, 1584, 1584, 9504, '  UN', 'UN', 990, 0, '   1'),
    ('NP', '000100000005X', 0, '                     2004', 'GASEOSA LIMA LIMON AGUAS DEL VALLE 2,25L', 6, 6, 21, 2691.04, 2224, 16146.24, '  UN', 'UN', 1390, 0, '   1'),
    ('NP', '000100000005X', 0, '                     2005', 'JUGO DE NARANJA AGUAS DEL VALLE 1L', 8, 8, 21, 1897.28, 1568, 15178.24, '  UN', 'UN', 980, 0, '   1'),
    ('  FC', '000100000105B', 0, '                     1008', 'ACEITE DE GIRASOL LA PAMPEANA 1,5L', 6, 6, 21, 4607.68, 3808, 27646.08, '  UN', 'UN', 2380, 0, '   1'),
    ('  FC', '000100000105B', 0, '                     1012', 'GALLETITAS DE AGUA LA PAMPEANA 300G', 10, 10, 21, 1606.88, 1328, 16068.8, '  UN', 'UN', 830, 0, '   1'),
    ('  FC', '000100000105B', 0, '                     2003', 'GASEOSA COLA AGUAS DEL VALLE 2,25L', 12, 12, 21, 2691.04, 2224, 32292.48, '  UN', 'UN', 1390, 0, '   1'),
    ('  FC', '000100000105B', 0, '                     3002', 'DETERGENTE BRILLO SUR 750ML', 4, 4, 21, 2284.48, 1888, 9137.92, '  UN', 'UN', 1180, 0, '   1');
INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE) VALUES
    ('  FC', '000100000105B', 0, 'ENTREGA', 'Entregado en el local por reparto de la zona ESTE', 0);

-- Purchase order 0001-00000012-X and a purchase request
INSERT INTO C_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, SUCURSAL, NUMERO, LETRA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL, TELEFONO, FECHA, IDCOND_CPRA_VTA, COMENTARIOS, UNEGOCIO, MONEDA, COTIZACION, USUARIO, IMPORTE_S_IVA, IMPORTE) VALUES
    ('000100000012X', '  OC', '211010001', '0001', '00000012', 'X', 'ALIMENTOS DEL PLATA S.R.L.', 'RUTA 9 KM 695', 'CORDOBA', '5000', '351-4990001', '2024-11-01 00:00:00', '   2', 'REPOSICION QUINCENAL', '   1', '   1', 1, 'demo', 341000, 341000);
INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, ALICIVA, IMPORTE, TOTAL) VALUES
    ('  OC', '000100000012X', '211010001', '                     1001', 'YERBA MATE DON ANSELMO 1KG', '  UN', 60, 10.5, 2850, 171000),
    ('  OC', '000100000012X', '211010001', '                     1003', 'AZUCAR LA PAMPEANA 1KG', '  UN', 100, 10.5, 980, 98000),
    ('  OC', '000100000012X', '211010001', '                     1004', 'HARINA 000 LA PAMPEANA 1KG', '  UN', 100, 10.5, 720, 72000);
INSERT INTO SOLICITUDPNL (NROSOLICITUD, FECHACARGA, FECHACOMPROMETIDO, USUARIO, COMENTARIO, PROVEEDORSUG, UNEGOCIO, FINALIZADA, MODO) VALUES
    ('000100000003X', '2024-11-06 00:00:00', '2024-11-13 00:00:00', 'ventas', 'FALTANTES SUCURSAL NORTE', '211010003', '   2', 0, 'MANUAL');
INSERT INTO SOLICITUDPNLDET (NROSOLICITUD, IDARTICULO, DESCRIPCION, UNIMED, CANTIDAD, PRECIO) VALUES
    ('000100000003X', '                     2001', 'AGUA MINERAL AGUAS DEL VALLE 2L', '  UN', 48, 620),
    ('000100000003X', '                     2003', 'GASEOSA COLA AGUAS DEL VALLE 2,25L', '  UN', 36, 1390);

-- Reception report IR 0001-00000008-X of the purchase order, into the central depot
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDCOMPLEMENTO, FECHA, CUENTAPROVEEDOR, CONTROLADOPOR, UNEGOCIO, IDDEPOSITO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO, PRECIOVENTA, ANULADO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES
    ('  IR', '000100000008X', 1, 0, '2024-11-05 00:00:00', '211010001', 'demo', '   1', '   1', '                     1001', 'YERBA MATE DON ANSELMO 1KG', '  UN', 60, 2850, 4560, 0, '  OC', '000100000012   X'),
    ('  IR', '000100000008X', 2, 0, '2024-11-05 00:00:00', '211010001', 'demo', '   1', '   1', '                     1003', 'AZUCAR LA PAMPEANA 1KG', '  UN', 100, 980, 1568, 0, '  OC', '000100000012   X'),
    ('  IR', '000100000008X', 3, 0, '2024-11-05 00:00:00', '211010001', 'demo', '   1', '   1', '                     1004', 'HARINA 000 LA PAMPEANA 1KG', '  UN', 100, 720, 1152, 0, '  OC', '000100000012   X');

-- Applications, accounting entries and action history
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, FECHA, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES
    ('  FC', '0001', '00000105', 'B', '000100000105B', '  NP', '0001', '00000001', 'X', '000100000001X', '2024-11-06 00:00:00', 85145.28, NULL, NULL),
    ('  CB', '0001', '00000045', 'X', '000100000045X', '  FC', '0001', '00000105', 'B', '000100000105B', '2024-11-07 00:00:00', 30000, 'CB', '000100000045X'),
    ('  IR', '0001', '00000008', 'X', '000100000008X', '  OC', '0001', '00000012', 'X', '000100000012X', '2024-11-05 00:00:00', 341000, NULL, NULL);
INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, DETALLE, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, CUENTA, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, [DEBE-HABER], IMPORTE) VALUES
    ('V', 11, 105, 1, '2024-11-06 00:00:00', 'FACTURA B 0001-00000105 PANADERIA EL TRIGAL', '  FC', '0001', '00000105', 'B', '   1', '112010007', NULL, NULL, NULL, 'D', 85145.28),
    ('V', 11, 105, 2, '2024-11-06 00:00:00', 'FACTURA B 0001-00000105 PANADERIA EL TRIGAL', '  FC', '0001', '00000105', 'B', '   1', '411010001', NULL, NULL, NULL, 'H', 70368),
    ('V', 11, 105, 3, '2024-11-06 00:00:00', 'FACTURA B 0001-00000105 PANADERIA EL TRIGAL', '  FC', '0001', '00000105', 'B', '   1', '212010001', NULL, NULL, NULL, 'H', 14777.28),
    ('C', 11, 45, 1, '2024-11-07 00:00:00', 'RECIBO 0001-00000045 PANADERIA EL TRIGAL', '  CB', '0001', '00000045', 'X', '   1', '111010001', NULL, NULL, NULL, 'D', 10000),
    ('C', 11, 45, 2, '2024-11-07 00:00:00', 'RECIBO 0001-00000045 PANADERIA EL TRIGAL', '  CB', '0001', '00000045', 'X', '   1', '111040001', '00452189', '   7', '2024-12-07 00:00:00', 'D', 20000),
    ('C', 11, 45, 3, '2024-11-07 00:00:00', 'RECIBO 0001-00000045 PANADERIA EL TRIGAL', '  CB', '0001', '00000045', 'X', '   1', '112010007', NULL, NULL, NULL, 'H', 30000);
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
    ('  FC', '000100000105B', 0, 'A', '2024-11-06 09:12:44', 'demo', 'CAJA-01', 'Factura desde pedido 0001-00000001'),
    ('  CB', '000100000045X', 0, 'A', '2024-11-07 11:40:02', 'demo', 'CAJA-01', 'Cobranza en mostrador'),
    ('  OC', '000100000012X', 0, 'A', '2024-11-01 16:05:10', 'demo', 'COMPRAS-01', 'Alta de orden de compra'),
    ('  OC', '000100000012X', 0, 'M', '2024-11-01 16:20:31', 'demo', 'COMPRAS-01', 'Cantidades corregidas'),
    ('  IR', '000100000008X', 0, 'A', '2024-11-05 08:30:00', 'demo', 'DEPOSITO-01', 'Recepcion completa');

-- Payment means: the payment accounts with short codes an operator types in the payment grid (at most 4
-- characters; the counter's cash CAJA01 has 6, and is chosen with F5 or proposed), their kinds (cash, bank,
-- cheques in portfolio, two cards, the three retentions, cash in dollars), open to the demo user's group; the
-- ledger titles of the current and deferred bank accounts; the chequebooks of bank 7; cheques in portfolio
-- (two of bank 17 numbered C-777, from two customers), a deposited one and an own cheque signed on the
-- current account.
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, Grupo, PoliticaNegocio) VALUES
    ('TituloBancos', '111020', NULL, 'TESORERIA', 0),
    ('TITULOBANCOSDIFERIDO', '111030', NULL, 'TESORERIA', 0);
UPDATE MA_CUENTAS SET CODIGOOPCIONAL = 'BCO', TIPOVISTA = 'BC' WHERE CODIGO = '111020001';
UPDATE MA_CUENTAS SET CODIGOOPCIONAL = 'CHQ' WHERE CODIGO = '111040001';
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TIPOVISTA, NOPIDEDATOSTARJETA, MONEDA, IMPUTABLE, Dada_De_Baja) VALUES
    ('111010002', 'CAJA DOLARES', 'USD', 'EF', NULL, NULL, 2, 1, 0),
    ('111010003', 'CAJA MOSTRADOR', 'CAJA01', 'EF', NULL, NULL, 1, 1, 0),
    ('111030', 'BANCOS - CHEQUES DIFERIDOS', NULL, NULL, NULL, NULL, 1, 0, 0),
    ('111030001', 'BANCO PROVINCIAL CHEQUES DIFERIDOS', NULL, NULL, NULL, NULL, 1, 1, 0),
    ('111050', 'TARJETAS DE CREDITO', NULL, NULL, NULL, NULL, 1, 0, 0),
    ('111050001', 'TARJETA VISA', 'VISA', 'TJ', NULL, 0, 1, 1, 0),
    ('111050002', 'TARJETA MASTERCARD', 'MAST', 'TJ', NULL, 1, 1, 1, 0),
    ('113020', 'RETENCIONES SUFRIDAS', NULL, NULL, NULL, NULL, 1, 0, 0),
    ('113020001', 'RETENCION DE IVA', 'RIVA', 'RI', NULL, NULL, 1, 1, 0),
    ('113020002', 'RETENCION DE INGRESOS BRUTOS', 'RIB', 'RB', NULL, NULL, 1, 1, 0),
    ('113020003', 'RETENCION DE GANANCIAS', 'RGAN', 'RG', NULL, NULL, 1, 1, 0);
INSERT INTO MA_CUENTAS_USUARIOS (Cuenta, GrupoUser) VALUES
    ('111010002', 'ADMIN'),
    ('111010003', 'ADMIN'),
    ('111050001', 'ADMIN'),
    ('111050002', 'ADMIN'),
    ('113020001', 'ADMIN'),
    ('113020002', 'ADMIN'),
    ('113020003', 'ADMIN');
INSERT INTO TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO, HABILITADA) VALUES
    ('   7', 'A', 1, 100, '111020001', '111030001', 1),
    ('   7', 'A', 201, 300, '111020001', '111030001', 1);
INSERT INTO MV_CHEQUES (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, VENCIMIENTO, CLEARING, CUENTA, CUENTAORIGEN, CHPROPIO, ESTADO) VALUES
    ('   7', 'B-452189', 20000, '2024-12-07 00:00:00', 48, '111040001', '112010007', 0, 'C'),
    ('  11', 'A-1001', 12500, '2024-12-15 00:00:00', 48, '111040001', NULL, 0, 'C'),
    ('  17', 'C-777', 5000, '2024-12-20 00:00:00', 24, '111040001', '112010002', 0, 'C'),
    ('  17', 'C-777', 7500, '2024-12-22 00:00:00', 24, '111040001', '112010004', 0, 'C'),
    ('  11', 'A-1000', 9000, '2024-11-10 00:00:00', 48, '111040001', '112010001', 0, 'D'),
    ('   7', 'A-50', 35000, '2024-11-20 00:00:00', NULL, '111020001', NULL, 1, 'F');

-- Voucher detail page: labour (HORAS in minutes) and remarks of order 0001-00000002-X. The order's total
-- counts its article lines, as the console's total update does.
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL) VALUES
    ('NP', '000100000002X', 0, 'ENTREGA', 'ENTREGA A DOMICILIO', 90, 1500, 2250),
    ('NP', '000100000002X', 0, 'ARMADO', 'ARMADO DE GONDOLA', 45, 2000, 1500);
INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE) VALUES
    ('NP', '000100000002X', 0, 'ENTREGA', 'Entregar antes de las 10 por la puerta de calle Colón', 0),
    ('NP', '000100000002X', 0, 'COBRO', 'Cobrar con cheque a 30 días', 0);

-- Voucher detail page, linked sections: the delivery note RM 0001-00000210-R that order 0001-00000001-X
-- applies (its amount is not shown) with its numbering series, and the action history of the orders (created
-- at their reception, one changed afterwards).
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES
    ('  RM', 'REMITO DE MERCADERIA');
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, Modificanumeracion, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA, AVence, B_SUC_DEFAULT, B_ULTIMO_NRO, B_NRO_HASTA, BVence, C_SUC_DEFAULT, C_ULTIMO_NRO, C_NRO_HASTA, CVence, E_SUC_DEFAULT, E_ULTIMO_NRO, E_NRO_HASTA, EVence, M_SUC_DEFAULT, M_ULTIMO_NRO, M_NRO_HASTA, MVence, R_SUC_DEFAULT, R_ULTIMO_NRO, R_NRO_HASTA, RVence, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_HASTA, XVence) VALUES
    ('  RM', 1, 'REMITOS DE MERCADERIA', '', 'R', 'NO', '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 0, 99999999, NULL, '0001', 210, 99999999, NULL, '0001', 0, 99999999, NULL);
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, TELEFONO, LOCALIDAD, IDPROVINCIA, CODIGOPOSTAL, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IDPALM, IDVENDEDOR, FECHA, IDCOND_CPRA_VTA, NROCOMPROBANTEASOCIADO, FECHAESTFIN, FECHAESTINICIO, COMENTARIOS, SUCURSAL, NUMERO, LETRA, MONEDA, COTIZACION, TRANSMISION, UNEGOCIO, CLASEPRECIO, IDLISTA, USUARIO, FINALIZADO, ALICIVA, IMPORTE_S_IVA, IMPORTEIVA, NETOGRAVADO, IMPORTEINSUMOS, IMPORTE) VALUES
    ('000100000210R', 0, '  RM', '112010007', 'PANADERIA EL TRIGAL', 'AV. SABATTINI 2250  ', '351-4211007', 'CORDOBA', '   3', '5014', '  96', '17654321', '   5', 'ESTE', '   1', '2024-11-06 00:00:00', '   1', NULL, '2024-11-06 00:00:00', '2024-11-06 00:00:00', 'ENTREGA DEL PEDIDO 0001-00000001', '0001', '00000210', 'R', '   1', 1, NULL, '   1', 1, '0001', 'demo', 1, 21, 70368, 14777.28, 70368, 85145.28, 85145.28);
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, FECHA, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES
    ('  NP', '0001', '00000001', '   X', '000100000001X', 'RM', '0001', '00000210', 'R', '000100000210R', '2024-11-06 00:00:00', 85145.28, NULL, NULL);
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
    ('NP', '000100000001X', 0, 'A', '2024-11-04 10:20:00', 'demo', 'CAJA-01', 'Recepcion 1 desde los dispositivos'),
    ('NP', '000100000002X', 0, 'A', '2024-11-04 10:20:00', 'demo', 'CAJA-01', 'Recepcion 1 desde los dispositivos'),
    ('NP', '000100000003X', 0, 'A', '2024-11-04 10:20:00', 'demo', 'CAJA-01', 'Recepcion 1 desde los dispositivos'),
    ('NP', '000100000001X', 0, 'M', '2024-11-05 09:02:13', 'demo', 'CAJA-01', 'Condicion de venta corregida');

-- Linked voucher viewers: the invoice FC 0001-00000105-B gains a line at 10.5 %, two tasks counted in
-- minutes (one exempt) and a 5 % discount, with its entry and the customer's balance to match; the purchase
-- order OC 0001-00000012-X applies the order 0001-00000001-X; the purchase invoice FCC 0001-00000031-A
-- applies the purchase order. Purchase rows of MV_APLICACION carry the supplier in CUENTA.
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, CANTIDAD, CANTIDADUD, ALICIVA, IMPORTE, IMPORTE_S_IVA, TOTAL, IDUNIDAD, IDUNIDADBASE, COSTO, EXENTO, IDCAJA) VALUES
    ('  FC', '000100000105B', 0, '                     1001', 'YERBA MATE DON ANSELMO 1KG', 5, 5, 10.5, 5038.8, 4560, 25194, '  UN', 'UN', 2850, 0, '   1');
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL) VALUES
    ('  FC', '000100000105B', 0, 'ENTREGA', 'ENTREGA A DOMICILIO', 90, 1815, 2722.5),
    ('  FC', '000100000105B', 0, 'ARMADO', 'ARMADO DE GONDOLA', 45, 2000, 1500);
UPDATE V_MV_CPTE SET PORCDESCUENTO1 = 5, IMPDESCUENTO1 = 4845.9, IMPORTE_S_IVA = 92072.1, NETOGRAVADO = 90647.1,
    ALICIVA = 21, IMPORTEIVA = 14487.29, ALICIVA2 = 10.5, IMPORTEIVA2 = 2274.3, IMPORTEINSUMOS = 110339.28,
    IMPORTE = 108833.69
    WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000105B';
UPDATE MV_ASIENTOS SET IMPORTE = 108833.69 WHERE Tipo_Reg = 'V' AND Mes_Operativo = 11 AND [Numero Asiento] = 105 AND RENGLON = 1;
UPDATE MV_ASIENTOS SET IMPORTE = 92072.1 WHERE Tipo_Reg = 'V' AND Mes_Operativo = 11 AND [Numero Asiento] = 105 AND RENGLON = 2;
UPDATE MV_ASIENTOS SET IMPORTE = 14487.29 WHERE Tipo_Reg = 'V' AND Mes_Operativo = 11 AND [Numero Asiento] = 105 AND RENGLON = 3;
INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, DETALLE, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, CUENTA, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, [DEBE-HABER], IMPORTE) VALUES
    ('V', 11, 105, 4, '2024-11-06 00:00:00', 'FACTURA B 0001-00000105 PANADERIA EL TRIGAL', '  FC', '0001', '00000105', 'B', '   1', '212010001', NULL, NULL, NULL, 'H', 2274.3);
UPDATE MA_CUENTAS_SALDOS SET SALDO = 78833.69 WHERE CUENTA = '112010007';
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, Modificanumeracion, A_SUC_DEFAULT, A_ULTIMO_NRO) VALUES
    (' FCC', 1, 'FACTURAS DE COMPRA', '', 'A', 'SI', '0001', 31);
INSERT INTO C_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, SUCURSAL, NUMERO, LETRA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL, TELEFONO, FECHA, IDCOND_CPRA_VTA, COMENTARIOS, UNEGOCIO, MONEDA, COTIZACION, USUARIO, IMPORTE_S_IVA, ALICIVA, IMPORTEIVA, IMPORTE) VALUES
    ('000100000031A', ' FCC', '211010001', '0001', '00000031', 'A', 'ALIMENTOS DEL PLATA S.R.L.', 'RUTA 9 KM 695', 'CORDOBA', '5000', '351-4990001', '2024-11-08 00:00:00', '   2', 'SEGUN ORDEN DE COMPRA 0001-00000012', '   1', '   1', 1, 'demo', 341000, 10.5, 35805, 376805);
INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, ALICIVA, IMPORTE, TOTAL) VALUES
    (' FCC', '000100000031A', '211010001', '                     1001', 'YERBA MATE DON ANSELMO 1KG', '  UN', 60, 10.5, 2850, 171000),
    (' FCC', '000100000031A', '211010001', '                     1003', 'AZUCAR LA PAMPEANA 1KG', '  UN', 100, 10.5, 980, 98000),
    (' FCC', '000100000031A', '211010001', '                     1004', 'HARINA 000 LA PAMPEANA 1KG', '  UN', 100, 10.5, 720, 72000);
UPDATE MV_APLICACION SET CUENTA = '211010001' WHERE TC = 'IR' AND IDCOMPROBANTE = '000100000008X';
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, FECHA, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA) VALUES
    ('  OC', '0001', '00000012', 'X', '000100000012X', '  NP', '0001', '00000001', 'X', '000100000001X', '2024-11-04 00:00:00', 85145.28, NULL, NULL, '211010001'),
    (' FCC', '0001', '00000031', 'A', '000100000031A', '  OC', '0001', '00000012', 'X', '000100000012X', '2024-11-08 00:00:00', 341000, NULL, NULL, '211010001');
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
    ('  FC', '000100000105B', 0, 'M', '2024-11-06 10:05:31', 'demo', 'CAJA-01', 'Descuento 5% por pronto pago'),
    (' FCC', '000100000031A', 0, 'A', '2024-11-08 15:42:10', 'demo', 'COMPRAS-01', 'Factura de la orden 0001-00000012');

-- Linked voucher viewers, the other pages: the payment PG 0001-00000052-X of the purchase invoice, kept with
-- the sales vouchers (its holder the supplier) with a discount, the three retentions and its entry; a voided
-- stock adjustment AJN 0001-00000001-X; "NCPE" entries (pending credit notes) in several states, one without
-- a state and one reconciled, the fourth applying the invoice; history on each.
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES
    ('NCPE', 'NOTA DE CREDITO PENDIENTE');
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, IMPUTABLE, Dada_De_Baja) VALUES
    ('213010', 'RETENCIONES A DEPOSITAR', NULL, 0, 0),
    ('213010001', 'RETENCION GANANCIAS A DEPOSITAR', NULL, 1, 0),
    ('213010002', 'RETENCION INGRESOS BRUTOS A DEPOSITAR', NULL, 1, 0),
    ('213010003', 'RETENCION IVA A DEPOSITAR', NULL, 1, 0),
    ('421010001', 'DESCUENTOS OBTENIDOS', NULL, 1, 0);
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, Modificanumeracion, X_SUC_DEFAULT, X_ULTIMO_NRO) VALUES
    ('  PG', 1, 'ORDENES DE PAGO', '', 'X', 'NO', '0001', 52);
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, TELEFONO, LOCALIDAD, CODIGOPOSTAL, FECHA, COMENTARIOS, SUCURSAL, NUMERO, LETRA, MONEDA, COTIZACION, UNEGOCIO, USUARIO, FINALIZADO, PORCDESCUENTO1, IMPDESCUENTO1, RETGAN_IMPORTE, RETIBR_IMPORTE, RETIVA_IMPORTE, IMPORTE) VALUES
    ('000100000052X', 0, '  PG', '211010001', 'ALIMENTOS DEL PLATA S.R.L.', 'RUTA 9 KM 695', '351-4990001', 'CORDOBA', '5000', '2024-11-09 00:00:00', 'PAGO FACTURA 0001-00000031-A', '0001', '00000052', 'X', '   1', 1, '   1', 'demo', 1, 1, 3768.05, 4000, 2036.95, 2000, 365000);
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, FECHA, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA) VALUES
    ('  PG', '0001', '00000052', 'X', '000100000052X', ' FCC', '0001', '00000031', 'A', '000100000031A', '2024-11-09 00:00:00', 376805, NULL, NULL, '211010001'),
    ('NCPE', '0001', '00000004', 'X', '000100000004X', '  FC', '0001', '00000105', 'B', '000100000105B', '2024-11-10 00:00:00', 500, NULL, NULL, '');
INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, DETALLE, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, CUENTA, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, [DEBE-HABER], IMPORTE) VALUES
    ('P', 11, 52, 1, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '211010001', NULL, NULL, NULL, 'D', 376805),
    ('P', 11, 52, 2, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '111020001', 'T-88120', '   7', NULL, 'H', 200000),
    ('P', 11, 52, 3, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '111030001', 'A-51', '   7', '2024-12-10 00:00:00', 'H', 165000),
    ('P', 11, 52, 4, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '421010001', NULL, NULL, NULL, 'H', 3768.05),
    ('P', 11, 52, 5, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '213010001', NULL, NULL, NULL, 'H', 4000),
    ('P', 11, 52, 6, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '213010002', NULL, NULL, NULL, 'H', 2036.95),
    ('P', 11, 52, 7, '2024-11-09 00:00:00', 'ORDEN DE PAGO 0001-00000052 ALIMENTOS DEL PLATA S.R.L.', '  PG', '0001', '00000052', 'X', '   1', '213010003', NULL, NULL, NULL, 'H', 2000);
INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, SECUENCIA, FECHA, DETALLE, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, CUENTA, [DEBE-HABER], IMPORTE, CABCUENTA, CABNOMBRE, TC_ORIGEN, CPTE_ORIGEN, ESTADO, CONCILIADO) VALUES
    ('N', 11, 1, 1, 1, '2024-11-04 00:00:00', 'NOTA DE CREDITO PENDIENTE ALMACEN DON PEPE', 'NCPE', '0001', '00000001', 'X', '   1', '112010001', 'H', 1200, '112010001', 'ALMACEN DON PEPE', 'NP', '000100000002X', 0, 0),
    ('N', 11, 1, 2, 2, '2024-11-04 00:00:00', 'NOTA DE CREDITO PENDIENTE ALMACEN DON PEPE', 'NCPE', '0001', '00000001', 'X', '   1', '411010001', 'D', 1200, '112010001', 'ALMACEN DON PEPE', 'NP', '000100000002X', 0, 0),
    ('N', 11, 2, 1, 1, '2024-11-05 00:00:00', 'NOTA DE CREDITO PENDIENTE KIOSCO LA ESQUINA', 'NCPE', '0001', '00000002', 'X', '   1', '112010003', 'H', 350.5, '112010003', 'KIOSCO LA ESQUINA', 'NP', '000100000003X', 2, 0),
    ('N', 11, 2, 2, 2, '2024-11-05 00:00:00', 'NOTA DE CREDITO PENDIENTE KIOSCO LA ESQUINA', 'NCPE', '0001', '00000002', 'X', '   1', '411010001', 'D', 350.5, '112010003', 'KIOSCO LA ESQUINA', 'NP', '000100000003X', 2, 0),
    ('N', 11, 3, 1, 1, '2024-11-06 00:00:00', 'NOTA DE CREDITO PENDIENTE AUTOSERVICIO CARLOS PAZ', 'NCPE', '0001', '00000003', 'X', '   1', '112010012', 'H', 980, '112010012', 'AUTOSERVICIO CARLOS PAZ', 'NP', '000100000004X', NULL, 0),
    ('N', 11, 3, 2, 2, '2024-11-06 00:00:00', 'NOTA DE CREDITO PENDIENTE AUTOSERVICIO CARLOS PAZ', 'NCPE', '0001', '00000003', 'X', '   1', '411010001', 'D', 980, '112010012', 'AUTOSERVICIO CARLOS PAZ', 'NP', '000100000004X', NULL, 0),
    ('N', 11, 4, 1, 1, '2024-11-10 00:00:00', 'NOTA DE CREDITO PENDIENTE PANADERIA EL TRIGAL', 'NCPE', '0001', '00000004', 'X', '   1', '112010007', 'H', 500, '112010007', 'PANADERIA EL TRIGAL', 'FC', '000100000105B', 1, 0),
    ('N', 11, 4, 2, 2, '2024-11-10 00:00:00', 'NOTA DE CREDITO PENDIENTE PANADERIA EL TRIGAL', 'NCPE', '0001', '00000004', 'X', '   1', '411010001', 'D', 500, '112010007', 'PANADERIA EL TRIGAL', 'FC', '000100000105B', 1, 0),
    ('N', 11, 5, 1, 1, '2024-11-07 00:00:00', 'NOTA DE CREDITO CONCILIADA ALMACEN DON PEPE', 'NCPE', '0001', '00000005', 'X', '   1', '112010001', 'H', 75, '112010001', 'ALMACEN DON PEPE', 'NP', '000100000002X', 1, 1),
    ('N', 11, 5, 2, 2, '2024-11-07 00:00:00', 'NOTA DE CREDITO CONCILIADA ALMACEN DON PEPE', 'NCPE', '0001', '00000005', 'X', '   1', '411010001', 'D', 75, '112010001', 'ALMACEN DON PEPE', 'NP', '000100000002X', 1, 1);
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDCOMPLEMENTO, FECHA, CUENTAPROVEEDOR, CONTROLADOPOR, UNEGOCIO, IDDEPOSITO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO, PRECIOVENTA, ANULADO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES
    (' AJN', '000100000001X', 1, 0, '2024-11-07 00:00:00', NULL, 'demo', '   2', '   2', '                     2003', 'GASEOSA COLA AGUAS DEL VALLE 2,25L', '  UN', 2, 1390, 2224, 1, NULL, NULL),
    (' AJN', '000100000001X', 2, 0, '2024-11-07 00:00:00', NULL, 'demo', '   2', '   2', '                     2008', 'CERVEZA RUBIA AGUAS DEL VALLE 1L', '  UN', 1, 1450, 2320, 0, NULL, NULL);
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, Tipo_Reg, Mes_Operativo, NumeroAsiento, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
    ('  PG', '000100000052X', 0, NULL, NULL, NULL, 'A', '2024-11-09 10:12:00', 'demo', 'TESORERIA-01', 'Pago a proveedor'),
    (' AJN', '000100000001X', 0, NULL, NULL, NULL, 'A', '2024-11-07 17:45:20', 'demo', 'DEPOSITO-02', 'Rotura en deposito'),
    (' AJN', '000100000001X', 0, NULL, NULL, NULL, 'B', '2024-11-08 08:02:11', 'demo', 'DEPOSITO-02', 'Anulado: cargado dos veces'),
    ('NCPE', '000100000004X', 0, 'N', 11, 4, 'A', '2024-11-10 12:30:00', 'demo', 'CAJA-01', 'Bonificacion por mercaderia vencida');

-- Payment grid: the instalment plans of the VISA card (the first one without surcharge), so that a card row
-- of a sale asks for its instalments.
INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES
    ('111050001', 1, 0),
    ('111050001', 3, 5),
    ('111050001', 6, 10),
    ('111050001', 12, 18);
