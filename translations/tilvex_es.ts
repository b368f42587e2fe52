<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>EntryDialogs</name>
    <message>
        <source>Cash In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Date &amp; Time:</source>
        <translation>Fecha y hora:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Edit Transaction</source>
        <translation>Editar movimiento</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Pick…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Pick the date and time</source>
        <translation>Elegir la fecha y la hora</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Delete Transaction</source>
        <translation>Eliminar movimiento</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this transaction?</source>
        <translation>¿Seguro que quiere eliminar este movimiento?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Crear perfil</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nombre del perfil</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>EntryOrder</name>
    <message>
        <source>Newest entered</source>
        <translation>Últimos anotados</translation>
    </message>
    <message>
        <source>Date, newest first</source>
        <translation>Fecha, recientes primero</translation>
    </message>
    <message>
        <source>Date, oldest first</source>
        <translation>Fecha, antiguos primero</translation>
    </message>
    <message>
        <source>Amount, largest first</source>
        <translation>Importe, mayores primero</translation>
    </message>
</context>
<context>
    <name>Pickers</name>
    <message>
        <source>Previous Month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Select date</source>
        <translation>Elegir fecha</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Select time</source>
        <translation>Elegir hora</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Select date range</source>
        <translation>Elegir periodo</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Primer día</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Último día</translation>
    </message>
</context>
<context>
    <name>tilvex::AboutUsPage</name>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>About Tilvex</source>
        <translation>Acerca de Tilvex</translation>
    </message>
    <message>
        <source>Tilvex is your ultimate companion for managing daily finances. With features like expense and income tracking, profile management, and detailed transaction logs, Tilvex is designed to help you keep your money flow organized and hassle-free.</source>
        <translation>Tilvex es su compañero para llevar las finanzas del día a día. Con el registro de entradas y salidas, la gestión de perfiles y un historial detallado de movimientos, Tilvex le ayuda a mantener su dinero en orden y sin complicaciones.</translation>
    </message>
    <message>
        <source>Our Mission</source>
        <translation>Nuestra misión</translation>
    </message>
    <message>
        <source>At Tilvex, our mission is to provide a user-friendly platform that empowers individuals to take control of their finances. Whether you are tracking personal expenses or managing business finances, Tilvex is here to make it easy.</source>
        <translation>En Tilvex, nuestra misión es ofrecer una herramienta sencilla que permita a cada persona tomar el control de sus finanzas. Tanto si anota sus gastos personales como si lleva las finanzas de un negocio, Tilvex se lo pone fácil.</translation>
    </message>
    <message>
        <source>Developed By</source>
        <translation>Desarrollado por</translation>
    </message>
    <message>
        <source>Quorvane is a team of passionate developers dedicated to creating high-quality, user-centric applications. We strive to deliver seamless and efficient solutions for everyday needs.</source>
        <translation>Quorvane es un equipo de desarrolladores entusiastas dedicado a crear aplicaciones de calidad pensadas para quien las usa. Buscamos ofrecer soluciones fluidas y eficaces para las necesidades de cada día.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>© 2025 Quorvane. All rights reserved.</source>
        <translation>© 2025 Quorvane. Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>tilvex::AppCommands</name>
    <message>
        <source>&amp;Download Data…</source>
        <translation>&amp;Exportar datos…</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup…</source>
        <translation>&amp;Restaurar copia de seguridad…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>New Cash &amp;In…</source>
        <translation>Nueva &amp;entrada…</translation>
    </message>
    <message>
        <source>New Cash &amp;Out…</source>
        <translation>Nueva &amp;salida…</translation>
    </message>
    <message>
        <source>&amp;Edit Entry…</source>
        <translation>Edi&amp;tar movimiento…</translation>
    </message>
    <message>
        <source>&amp;Delete Entry…</source>
        <translation>E&amp;liminar movimiento…</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Buscar…</translation>
    </message>
    <message>
        <source>&amp;Create Profile…</source>
        <translation>&amp;Crear perfil…</translation>
    </message>
    <message>
        <source>Delete &amp;Profile…</source>
        <translation>Eliminar &amp;perfil…</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Inicio</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Ajustes</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>In&amp;formes</translation>
    </message>
    <message>
        <source>&amp;Custom Range…</source>
        <translation>&amp;Rango personalizado…</translation>
    </message>
    <message>
        <source>&amp;Dark Theme</source>
        <translation>Tema &amp;oscuro</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>Atajos de &amp;teclado</translation>
    </message>
    <message>
        <source>&amp;Privacy Policy</source>
        <translation>&amp;Política de privacidad</translation>
    </message>
    <message>
        <source>&amp;About Tilvex</source>
        <translation>&amp;Acerca de Tilvex</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diario</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Dup&amp;licate Entry…</source>
        <translation>D&amp;uplicar movimiento…</translation>
    </message>
    <message>
        <source>Hi&amp;gh Contrast</source>
        <translation>Alto &amp;contraste</translation>
    </message>
    <message>
        <source>Show Amounts as &amp;Money</source>
        <translation>Importes como &amp;moneda</translation>
    </message>
    <message>
        <source>&amp;Print Statement…</source>
        <translation>&amp;Imprimir extracto…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>I&amp;mportar…</translation>
    </message>
</context>
<context>
    <name>tilvex::AppMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Open the menu bar</source>
        <translation>Abrir la barra de menús</translation>
    </message>
    <message>
        <source>Edit the entry under the cursor</source>
        <translation>Editar el movimiento bajo el cursor</translation>
    </message>
    <message>
        <source>Menu of the entry under the cursor</source>
        <translation>Menú del movimiento bajo el cursor</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>Control siguiente o anterior</translation>
    </message>
    <message>
        <source>Close a dialog or go back</source>
        <translation>Cerrar un diálogo o volver</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>tilvex::BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookApp</name>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Informes</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Choose a File to Import</source>
        <translation>Elegir un archivo para importar</translation>
    </message>
    <message>
        <source>Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)</source>
        <translation>Hojas de cálculo y archivos CSV (*.csv *.tsv *.txt *.xlsx)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHome</name>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Elegir perfil</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Crear perfil</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search (%1)</source>
        <translation>Buscar (%1)</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>Search notes and amounts</source>
        <translation>Buscar conceptos e importes</translation>
    </message>
    <message>
        <source>Date Period: </source>
        <translation>Periodo: </translation>
    </message>
    <message>
        <source>Add Cash In</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>Add Cash Out</source>
        <translation>Añadir salida</translation>
    </message>
    <message>
        <source>…</source>
        <comment>a total still being counted</comment>
        <translation>…</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>the three totals</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Entry deleted.</source>
        <translation>Movimiento eliminado.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>No entries match &quot;%1&quot;</source>
        <translation>Ningún movimiento coincide con «%1»</translation>
    </message>
    <message>
        <source>No entries yet. Add one with %1 or the buttons below.</source>
        <translation>Aún no hay movimientos. Añada uno con %1 o los botones de abajo.</translation>
    </message>
    <message>
        <source>No entries in this period.</source>
        <translation>No hay movimientos en este periodo.</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHomeState</name>
    <message>
        <source>Error backing up the ledger: %1</source>
        <translation>Error al hacer la copia del libro de caja: %1</translation>
    </message>
    <message>
        <source>The ledger is in use by another program.</source>
        <translation>Otro programa está usando el libro de caja.</translation>
    </message>
    <message>
        <source>Error initializing database: %1</source>
        <translation>Error al iniciar la base de datos: %1</translation>
    </message>
    <message>
        <source>Error creating tables: %1</source>
        <translation>Error al crear las tablas: %1</translation>
    </message>
    <message>
        <source>Could not save the entry.</source>
        <translation>No se pudo guardar el movimiento.</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Añadir movimiento</translation>
    </message>
    <message>
        <source>Could not update the entry.</source>
        <translation>No se pudo actualizar el movimiento.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Editar movimiento</translation>
    </message>
    <message>
        <source>Could not delete the entry.</source>
        <translation>No se pudo eliminar el movimiento.</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eliminar movimiento</translation>
    </message>
    <message>
        <source>Could not create the profile.</source>
        <translation>No se pudo crear el perfil.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Crear perfil</translation>
    </message>
</context>
<context>
    <name>tilvex::CashFlowMonths</name>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Cash Flow by Month</source>
        <translation>Flujo de caja por mes</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Cash In and Cash Out by month</source>
        <translation>Entradas y salidas por mes</translation>
    </message>
    <message>
        <source>Monthly Totals</source>
        <translation>Totales mensuales</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3, Net %4, Balance %5</source>
        <comment>a month&apos;s name, then its figures as amount texts</comment>
        <translation>%1: entradas %2, salidas %3, neto %4, saldo %5</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the year, then every month&apos;s figures</comment>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryCardDelegate</name>
    <message>
        <source>Edit (%1)</source>
        <translation>Editar (%1)</translation>
    </message>
    <message>
        <source>Delete (%1)</source>
        <translation>Eliminar (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListModel</name>
    <message>
        <source>Cash In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Balance %1</source>
        <comment>the balance after the entry, as the amounts are shown</comment>
        <translation>Saldo %1</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListView</name>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Enter or F2 edits the current entry; Delete asks to delete it.</source>
        <translation>Intro o F2 edita el movimiento actual; Supr pregunta si eliminarlo.</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryRules</name>
    <message>
        <source>Enter a valid amount!</source>
        <translation>¡Introduzca un importe válido!</translation>
    </message>
    <message>
        <source>Notes can hold up to %1 characters; these have %2.</source>
        <translation>El concepto admite hasta %1 caracteres; este tiene %2.</translation>
    </message>
    <message>
        <source>Enter a valid date!</source>
        <translation>¡Introduzca una fecha válida!</translation>
    </message>
</context>
<context>
    <name>tilvex::ExportRun</name>
    <message>
        <source>Error exporting data: %1</source>
        <translation>Error al exportar los datos: %1</translation>
    </message>
    <message>
        <source>Storage permission is required to export data.</source>
        <translation>Se necesita permiso de almacenamiento para exportar los datos.</translation>
    </message>
    <message>
        <source>No profiles or data to export!</source>
        <translation>¡No hay perfiles ni datos que exportar!</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>no se pudo iniciar ningún hilo</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Exportación cancelada.</translation>
    </message>
    <message>
        <source>Select Directory to Save the File</source>
        <translation>Elegir la carpeta donde guardar el archivo</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>No directory selected.</source>
        <translation>No se eligió ninguna carpeta.</translation>
    </message>
    <message>
        <source>Data exported successfully to %1</source>
        <translation>Datos exportados correctamente a %1</translation>
    </message>
    <message>
        <source> (1 cell cut to 32,767 characters)</source>
        <translation> (1 celda recortada a 32.767 caracteres)</translation>
    </message>
    <message>
        <source> (%1 cells cut to 32,767 characters)</source>
        <translation> (%1 celdas recortadas a 32.767 caracteres)</translation>
    </message>
</context>
<context>
    <name>tilvex::FloatingButton</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a button&apos;s name and its keys</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportDialog</name>
    <message>
        <source>YYYY-MM-DD (ISO 8601)</source>
        <translation>YYYY-MM-DD (ISO 8601)</translation>
    </message>
    <message>
        <source>Day first (DD.MM.YYYY, DD/MM/YYYY)</source>
        <translation>Día primero (DD.MM.YYYY, DD/MM/YYYY)</translation>
    </message>
    <message>
        <source>Month first (MM/DD/YYYY)</source>
        <translation>Mes primero (MM/DD/YYYY)</translation>
    </message>
    <message>
        <source>Year first (YYYY/MM/DD)</source>
        <translation>Año primero (YYYY/MM/DD)</translation>
    </message>
    <message>
        <source>Day, month name, year (5 Apr 2025)</source>
        <translation>Día, nombre del mes, año (5 abr 2025)</translation>
    </message>
    <message>
        <source>Tilvex timestamp</source>
        <translation>Fecha y hora de Tilvex</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Importar movimientos</translation>
    </message>
    <message>
        <source>Date column</source>
        <translation>Columna de fecha</translation>
    </message>
    <message>
        <source>Notes column</source>
        <translation>Columna de concepto</translation>
    </message>
    <message>
        <source>More notes column</source>
        <translation>Otra columna de concepto</translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation>Columna de importe</translation>
    </message>
    <message>
        <source>Cash In column</source>
        <translation>Columna de entradas</translation>
    </message>
    <message>
        <source>Cash Out column</source>
        <translation>Columna de salidas</translation>
    </message>
    <message>
        <source>Type column</source>
        <translation>Columna de tipo</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Separador decimal</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Formato de fecha</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Rows to import</source>
        <translation>Filas a importar</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importando</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(ninguna)</translation>
    </message>
    <message>
        <source>New Profile</source>
        <translation>Nuevo perfil</translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (nuevo)</translation>
    </message>
    <message>
        <source>New profile…</source>
        <translation>Nuevo perfil…</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nuevo</translation>
    </message>
    <message>
        <source>Already in the ledger</source>
        <translation>Ya en el libro de caja</translation>
    </message>
    <message>
        <source> (into &quot;%1&quot;)</source>
        <translation> (en «%1»)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>vacío</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportPreview</name>
    <message>
        <source>This file holds no table to import.</source>
        <translation>Este archivo no contiene ninguna tabla que importar.</translation>
    </message>
    <message>
        <source>Enter a name for the new profile.</source>
        <translation>Introduzca un nombre para el nuevo perfil.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already.</source>
        <translation>Ya existe un perfil llamado «%1».</translation>
    </message>
    <message>
        <source>Opening the file…</source>
        <translation>Abriendo el archivo…</translation>
    </message>
    <message>
        <source>Reading the whole file…</source>
        <translation>Leyendo todo el archivo…</translation>
    </message>
    <message>
        <source>1 new entry</source>
        <translation>1 movimiento nuevo</translation>
    </message>
    <message>
        <source>%1 new entries</source>
        <translation>%1 movimientos nuevos</translation>
    </message>
    <message>
        <source>%1 already in the ledger</source>
        <translation>%1 ya en el libro de caja</translation>
    </message>
    <message>
        <source>1 line cannot be read</source>
        <translation>1 línea ilegible</translation>
    </message>
    <message>
        <source>%1 lines cannot be read</source>
        <translation>%1 líneas ilegibles</translation>
    </message>
    <message>
        <source>; the dates could be read either way</source>
        <translation>; las fechas admiten las dos lecturas</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; will be created.</source>
        <translation>Se creará el perfil «%1».</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportRun</name>
    <message>
        <source>Imported 1 entry into %1.</source>
        <translation>1 movimiento importado en %1.</translation>
    </message>
    <message>
        <source>Imported %1 entries into %2.</source>
        <translation>%1 movimientos importados en %2.</translation>
    </message>
    <message>
        <source>Import cancelled. Nothing was written.</source>
        <translation>Importación cancelada. No se ha escrito nada.</translation>
    </message>
    <message>
        <source>Nothing was imported: %1</source>
        <translation>No se importó nada: %1</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Importar movimientos</translation>
    </message>
</context>
<context>
    <name>tilvex::LedgerHistory</name>
    <message>
        <source>Could not undo &quot;%1&quot;</source>
        <translation>No se pudo deshacer «%1»</translation>
    </message>
    <message>
        <source>Could not redo &quot;%1&quot;</source>
        <translation>No se pudo rehacer «%1»</translation>
    </message>
    <message>
        <source>%1: the ledger was changed meanwhile.</source>
        <translation>%1: el libro de caja cambió entretanto.</translation>
    </message>
    <message>
        <source>%1: the ledger could not be written.</source>
        <translation>%1: no se pudo escribir el libro de caja.</translation>
    </message>
</context>
<context>
    <name>tilvex::PageStack</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Back (%1)</source>
        <translation>Atrás (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::PrivacyPage</name>
    <message>
        <source>Welcome to Tilvex!</source>
        <translation>¡Bienvenido a Tilvex!</translation>
    </message>
    <message>
        <source>At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy Policy explains how we handle your information and safeguard your data.</source>
        <translation>En Tilvex valoramos su privacidad y nos comprometemos a proteger sus datos. Esta política de privacidad explica cómo tratamos su información y protegemos sus datos.</translation>
    </message>
    <message>
        <source>Data We Collect</source>
        <translation>Datos que recogemos</translation>
    </message>
    <message>
        <source>- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you input is stored securely on your device using SQLite, a local database. This ensures that your data is never uploaded to our servers or shared with anyone else.</source>
        <translation>- Tilvex le permite guardar y seguir su flujo de caja, con entradas y salidas. Todo lo que introduce se guarda de forma segura en su equipo con SQLite, una base de datos local. Así sus datos nunca se suben a nuestros servidores ni se comparten con nadie.</translation>
    </message>
    <message>
        <source>Profile Management</source>
        <translation>Gestión de perfiles</translation>
    </message>
    <message>
        <source>- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For example, you can create separate profiles for &quot;Business&quot; and &quot;Personal&quot; transactions. This data is stored locally and remains private to you.</source>
        <translation>- Tilvex le permite crear varios perfiles para ordenar bien sus entradas y salidas; por ejemplo, perfiles separados para «Negocio» y «Personal». Estos datos se guardan en su equipo y siguen siendo privados.</translation>
    </message>
    <message>
        <source>How We Use Your Data</source>
        <translation>Cómo usamos sus datos</translation>
    </message>
    <message>
        <source>- Since your data is stored locally on your device, we do not have access to it. The app uses this data only for displaying your transaction history and summaries. No data is shared with developers or third parties.</source>
        <translation>- Como sus datos se guardan en su equipo, no tenemos acceso a ellos. La aplicación solo los usa para mostrar su historial de movimientos y sus resúmenes. No se comparte ningún dato con los desarrolladores ni con terceros.</translation>
    </message>
    <message>
        <source>Your Data Is Yours</source>
        <translation>Sus datos son suyos</translation>
    </message>
    <message>
        <source>- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, or sell your data. You have complete control over your information.</source>
        <translation>- Toda la información que introduce en Tilvex se guarda solo en su equipo. No almacenamos, compartimos ni vendemos sus datos. Usted tiene el control total de su información.</translation>
    </message>
    <message>
        <source>Data Security</source>
        <translation>Seguridad de los datos</translation>
    </message>
    <message>
        <source>- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, ensuring that your data stays on your device and remains inaccessible to others.</source>
        <translation>- La aplicación usa SQLite para guardar los datos de forma segura en su equipo. Tilvex no necesita conexión a Internet, así que sus datos se quedan en su equipo, fuera del alcance de otros.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us through the app.</source>
        <translation>Si tiene alguna pregunta o duda sobre nuestra política de privacidad, no dude en escribirnos desde la aplicación.</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Thank you for trusting Tilvex!</source>
        <translation>¡Gracias por confiar en Tilvex!</translation>
    </message>
</context>
<context>
    <name>tilvex::ReportPage</name>
    <message>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>No hay datos</translation>
    </message>
    <message>
        <source>Cash Flow Report</source>
        <translation>Informe de caja</translation>
    </message>
    <message>
        <source>Select Profile:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Elegir perfil</translation>
    </message>
    <message>
        <source>Select Date:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Cash flow of the selected day</source>
        <translation>Flujo de caja del día elegido</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash In</source>
        <translation>Las 3 mayores entradas</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash Out</source>
        <translation>Las 3 mayores salidas</translation>
    </message>
    <message>
        <source>Cash In
%1</source>
        <translation>Entradas
%1</translation>
    </message>
    <message>
        <source>Cash Out
%1</source>
        <translation>Salidas
%1</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3</source>
        <comment>the day, then the two totals of that day</comment>
        <translation>%1: entradas %2, salidas %3</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>the locale (language_COUNTRY) whose month names the headings show</comment>
        <translation>es_ES</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash In</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1: las 3 mayores entradas</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash Out</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1: las 3 mayores salidas</translation>
    </message>
    <message>
        <source>No entries on this day.</source>
        <translation>No hay movimientos en este día.</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingPage</name>
    <message>
        <source>Restoring the backup</source>
        <translation>Restaurando la copia</translation>
    </message>
    <message>
        <source>Dark Theme</source>
        <translation>Tema oscuro</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Alto contraste</translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>Delete Specific Profile</source>
        <translation>Eliminar un perfil</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Restaurar copia de seguridad</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Exporting Data</source>
        <translation>Exportando datos</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Progreso de la exportación</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Select Profile to Delete</source>
        <translation>Elegir el perfil que eliminar</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Eliminar perfil</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>¿Seguro que quiere eliminar este perfil?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Aún no hay copias.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Show Amounts as Money</source>
        <translation>Importes como moneda</translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation>Importar datos</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingState</name>
    <message>
        <source>Error deleting profile: the ledger could not be changed.</source>
        <translation>Error al eliminar el perfil: no se pudo modificar el libro de caja.</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Eliminar perfil</translation>
    </message>
    <message>
        <source>Profile deleted successfully!</source>
        <translation>¡Perfil eliminado!</translation>
    </message>
    <message>
        <source>Restore the ledger as it was on %1? The current ledger is kept as a backup first.</source>
        <translation>¿Restaurar el libro de caja tal como estaba el %1? Antes se guarda una copia del libro actual.</translation>
    </message>
    <message>
        <source>A backup is being restored; try again once it is done.</source>
        <translation>Se está restaurando una copia; inténtelo de nuevo cuando termine.</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Aún no hay copias.</translation>
    </message>
    <message>
        <source>This backup cannot be restored: %1</source>
        <translation>Esta copia no se puede restaurar: %1</translation>
    </message>
    <message>
        <source>Error restoring backup: %1</source>
        <translation>Error al restaurar la copia: %1</translation>
    </message>
    <message>
        <source>Ledger restored from %1.</source>
        <translation>Libro de caja restaurado del %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementDialog</name>
    <message>
        <source>Statement</source>
        <translation>Extracto</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Statement progress</source>
        <translation>Progreso del extracto</translation>
    </message>
    <message>
        <source>Preview…</source>
        <translation>Vista previa…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Guardar como PDF…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save Statement as PDF</source>
        <translation>Guardar extracto como PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print Statement</source>
        <translation>Imprimir extracto</translation>
    </message>
    <message>
        <source>the printer did not take it</source>
        <translation>la impresora no lo aceptó</translation>
    </message>
    <message>
        <source>Statement cancelled.</source>
        <translation>Extracto cancelado.</translation>
    </message>
    <message>
        <source>The statement could not be written: %1</source>
        <translation>No se pudo crear el extracto: %1</translation>
    </message>
    <message>
        <source>Statement saved to %1</source>
        <translation>Extracto guardado en %1</translation>
    </message>
    <message>
        <source>Statement sent to the printer.</source>
        <translation>Extracto enviado a la impresora.</translation>
    </message>
    <message>
        <source>Statement Preview</source>
        <translation>Vista previa del extracto</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementLayout</name>
    <message>
        <source>Cash In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Extracto de %1</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Extracto</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>Del %1 al %2</translation>
    </message>
    <message>
        <source>Opening Balance: %1</source>
        <translation>Saldo inicial: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries whose date cannot be read are not included.</source>
        <translation>
            <numerusform>%n movimiento con fecha ilegible no está incluido.</numerusform>
            <numerusform>%n movimientos con fecha ilegible no están incluidos.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in this period</source>
        <translation>No hay movimientos en este periodo</translation>
    </message>
    <message>
        <source>Total Cash In</source>
        <translation>Total entradas</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Total salidas</translation>
    </message>
    <message>
        <source>Closing Balance</source>
        <translation>Saldo final</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementRun</name>
    <message>
        <source>the ledger could not be opened: %1</source>
        <translation>no se pudo abrir el libro de caja: %1</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>no se pudo iniciar ningún hilo</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Extracto de %1</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementState</name>
    <message>
        <source>There is no profile to write a statement of.</source>
        <translation>No hay ningún perfil para el extracto.</translation>
    </message>
    <message>
        <source>Reading the entries&apos; days…</source>
        <translation>Leyendo las fechas de los movimientos…</translation>
    </message>
    <message>
        <source>“From” is after “To”.</source>
        <translation>«Desde» es posterior a «Hasta».</translation>
    </message>
</context>
<context>
    <name>tilvex::TotalsTable</name>
    <message>
        <source>Total Cash In</source>
        <translation>Total entradas</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Total salidas</translation>
    </message>
    <message>
        <source>Net Balance</source>
        <translation>Saldo neto</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a total&apos;s heading, then its figure</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>tilvex::WorkbookDraft</name>
    <message>
        <source>no temporary folder could be created: %1</source>
        <translation>no se pudo crear una carpeta temporal: %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not start</source>
        <translation>el generador de hojas de cálculo no pudo iniciarse</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not add the first sheet</source>
        <translation>el generador de hojas de cálculo no pudo añadir la primera hoja</translation>
    </message>
    <message>
        <source>the spreadsheet writer has not started</source>
        <translation>el generador de hojas de cálculo no se ha iniciado</translation>
    </message>
    <message>
        <source>a profile has no integer id</source>
        <translation>un perfil no tiene un id entero</translation>
    </message>
    <message>
        <source>the profile with id %1 has no name text</source>
        <translation>el perfil con id %1 no tiene nombre</translation>
    </message>
    <message>
        <source>the sheet %1 could not be added</source>
        <translation>no se pudo añadir la hoja %1</translation>
    </message>
    <message>
        <source>the entries of the profile %1 could not be read to the end</source>
        <translation>no se pudieron leer hasta el final los movimientos del perfil %1</translation>
    </message>
    <message>
        <source>the sheet %1 cannot hold more than %2 rows</source>
        <translation>la hoja %1 no admite más de %2 filas</translation>
    </message>
    <message>
        <source>%1 (sheet %2, cell %3%4)</source>
        <translation>%1 (hoja %2, celda %3%4)</translation>
    </message>
    <message>
        <source>the workbook could not be written: %1</source>
        <translation>no se pudo escribir el libro: %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer produced no data</source>
        <translation>el generador de hojas de cálculo no produjo datos</translation>
    </message>
    <message>
        <source>cannot read the finished workbook: %1</source>
        <translation>no se puede leer el libro terminado: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import</name>
    <message>
        <source>the amount &quot;%1&quot; is not a number</source>
        <translation>el importe «%1» no es un número</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; has more than %2 significant digits</source>
        <translation>el importe «%1» tiene más de %2 cifras significativas</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is too large</source>
        <translation>el importe «%1» es demasiado grande</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is zero</source>
        <translation>el importe «%1» es cero</translation>
    </message>
    <message>
        <source>both the Cash In and the Cash Out column hold an amount</source>
        <translation>las columnas de entradas y de salidas tienen importe a la vez</translation>
    </message>
    <message>
        <source>there is no amount</source>
        <translation>no hay importe</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2</source>
        <translation>el registro tiene %1 campos y la cabecera %2</translation>
    </message>
    <message>
        <source>no column of dates is chosen</source>
        <translation>no se ha elegido ninguna columna de fechas</translation>
    </message>
    <message>
        <source>the date is empty</source>
        <translation>la fecha está vacía</translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; does not read as %2</source>
        <translation>la fecha «%1» no tiene el formato %2</translation>
    </message>
    <message>
        <source>the notes are longer than %1 characters</source>
        <translation>el concepto tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>This workbook is damaged: %1</source>
        <translation>Este libro está dañado: %1</translation>
    </message>
</context>
<context>
    <name>tilvex::import::ColumnMapping</name>
    <message>
        <source>No column of dates or of amounts was found: looked for dates under Date, Datum, Buchungstag, Valuta or Fecha, and for amounts under Amount, Betrag, Montant or Importe, or Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>No se encontró ninguna columna de fechas ni de importes: se buscaron fechas en Date, Datum, Buchungstag, Valuta o Fecha, e importes en Amount, Betrag, Montant o Importe, o en Debit y Credit, Soll y Haben, Withdrawal y Deposit.</translation>
    </message>
    <message>
        <source>No column of dates was found: looked for a column named Date, Datum, Buchungstag, Valuta or Fecha.</source>
        <translation>No se encontró ninguna columna de fechas: se buscó una columna llamada Date, Datum, Buchungstag, Valuta o Fecha.</translation>
    </message>
    <message>
        <source>No column of amounts was found: looked for a column named Amount, Betrag, Montant or Importe, or for Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>No se encontró ninguna columna de importes: se buscó una columna llamada Amount, Betrag, Montant o Importe, o Debit y Credit, Soll y Haben, Withdrawal y Deposit.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvParser</name>
    <message>
        <source>Line %1: the file cannot be read: %2</source>
        <translation>Línea %1: no se puede leer el archivo: %2</translation>
    </message>
    <message>
        <source>Line %1: a record runs on for more than %2 MiB; is a quote not closed?</source>
        <translation>Línea %1: un registro ocupa más de %2 MiB; ¿falta cerrar unas comillas?</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvSource</name>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>No se puede leer el archivo: %1</translation>
    </message>
    <message>
        <source>This file holds binary data, not a CSV file or an xlsx workbook.</source>
        <translation>Este archivo contiene datos binarios; no es un archivo CSV ni un libro xlsx.</translation>
    </message>
    <message>
        <source>This file holds no rows to import.</source>
        <translation>Este archivo no contiene filas que importar.</translation>
    </message>
    <message>
        <source>This file has no table %1.</source>
        <translation>Este archivo no tiene la tabla %1.</translation>
    </message>
    <message>
        <source>The file cannot be read any more: %1</source>
        <translation>El archivo ya no se puede leer: %1</translation>
    </message>
    <message>
        <source>Line %1: the file cannot be read any more: %2</source>
        <translation>Línea %1: el archivo ya no se puede leer: %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import::DateReading</name>
    <message>
        <source>DD.MM.YYYY or DD/MM/YYYY</source>
        <translation>DD.MM.YYYY o DD/MM/YYYY</translation>
    </message>
    <message>
        <source>5 Apr 2025</source>
        <translation>5 abr 2025</translation>
    </message>
    <message>
        <source>Sat, 5 Apr 2025 09:07 PM</source>
        <translation>Sat, 5 Apr 2025 09:07 PM</translation>
    </message>
</context>
<context>
    <name>tilvex::import::ImportSource</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>El archivo «%1» no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>«%1» es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file that can be imported.</source>
        <translation>«%1» no es un archivo que se pueda importar.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>No se puede leer el archivo: %1</translation>
    </message>
    <message>
        <source>This file is too large to import</source>
        <translation>Este archivo es demasiado grande para importarlo</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>El archivo está vacío.</translation>
    </message>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Este archivo no es un libro xlsx válido.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::SheetReader</name>
    <message>
        <source>row %1 has too many columns</source>
        <translation>la fila %1 tiene demasiadas columnas</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxArchive</name>
    <message>
        <source>the part %1 is missing</source>
        <translation>falta la parte %1</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than 1 GiB</source>
        <translation>la parte %1 ocupa más de 1 GiB descomprimida</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than %2 times its size</source>
        <translation>la parte %1 ocupa más de %2 veces su tamaño descomprimida</translation>
    </message>
    <message>
        <source>the part %1 is not valid XML (%2)</source>
        <translation>la parte %1 no es XML válido (%2)</translation>
    </message>
    <message>
        <source>the part %1 ends early</source>
        <translation>la parte %1 termina antes de tiempo</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxParts</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Este archivo no es un libro xlsx válido.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxSource</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Este archivo no es un libro xlsx válido.</translation>
    </message>
    <message>
        <source>This workbook holds no entries to import.</source>
        <translation>Este libro no contiene movimientos que importar.</translation>
    </message>
    <message>
        <source>This workbook holds no rows to import.</source>
        <translation>Este libro no contiene filas que importar.</translation>
    </message>
    <message>
        <source>This workbook has no table %1.</source>
        <translation>Este libro no tiene la tabla %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::import_pipeline</name>
    <message>
        <source>The ledger could not be read or written: %1</source>
        <translation>No se pudo leer o escribir el libro de caja: %1</translation>
    </message>
    <message>
        <source>The ledger could not be opened.</source>
        <translation>No se pudo abrir el libro de caja.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Se ha detenido.</translation>
    </message>
</context>
<context>
    <name>tilvex::ledger_file</name>
    <message>
        <source>it has no table %1</source>
        <translation>no tiene la tabla %1</translation>
    </message>
    <message>
        <source>its table %1 has other columns</source>
        <translation>su tabla %1 tiene otras columnas</translation>
    </message>
</context>
<context>
    <name>tilvex::spreadsheet_export</name>
    <message>
        <source>Unnamed</source>
        <translation>Sin nombre</translation>
    </message>
</context>
</TS>
