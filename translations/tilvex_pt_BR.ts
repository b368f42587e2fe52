<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>EntryDialogs</name>
    <message>
        <source>Cash In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Date &amp; Time:</source>
        <translation>Data e hora:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Edit Transaction</source>
        <translation>Editar lançamento</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Pick…</source>
        <translation>Escolher…</translation>
    </message>
    <message>
        <source>Pick the date and time</source>
        <translation>Escolher a data e a hora</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Delete Transaction</source>
        <translation>Excluir lançamento</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this transaction?</source>
        <translation>Tem certeza de que deseja excluir este lançamento?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Criar perfil</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nome do perfil</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
</context>
<context>
    <name>EntryOrder</name>
    <message>
        <source>Newest entered</source>
        <translation>Últimos lançados</translation>
    </message>
    <message>
        <source>Date, newest first</source>
        <translation>Data, recentes primeiro</translation>
    </message>
    <message>
        <source>Date, oldest first</source>
        <translation>Data, antigos primeiro</translation>
    </message>
    <message>
        <source>Amount, largest first</source>
        <translation>Valor, maiores primeiro</translation>
    </message>
</context>
<context>
    <name>Pickers</name>
    <message>
        <source>Previous Month</source>
        <translation>Mês anterior</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Próximo mês</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select date</source>
        <translation>Escolher data</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Select time</source>
        <translation>Escolher hora</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Select date range</source>
        <translation>Escolher período</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Primeiro dia</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Último dia</translation>
    </message>
</context>
<context>
    <name>tilvex::AboutUsPage</name>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>About Tilvex</source>
        <translation>Sobre o Tilvex</translation>
    </message>
    <message>
        <source>Tilvex is your ultimate companion for managing daily finances. With features like expense and income tracking, profile management, and detailed transaction logs, Tilvex is designed to help you keep your money flow organized and hassle-free.</source>
        <translation>O Tilvex é seu companheiro para cuidar das finanças do dia a dia. Com o registro de entradas e saídas, a gestão de perfis e um histórico detalhado de lançamentos, o Tilvex ajuda você a manter seu dinheiro organizado e sem complicação.</translation>
    </message>
    <message>
        <source>Our Mission</source>
        <translation>Nossa missão</translation>
    </message>
    <message>
        <source>At Tilvex, our mission is to provide a user-friendly platform that empowers individuals to take control of their finances. Whether you are tracking personal expenses or managing business finances, Tilvex is here to make it easy.</source>
        <translation>No Tilvex, nossa missão é oferecer uma ferramenta simples que permita a cada pessoa assumir o controle das próprias finanças. Seja para acompanhar gastos pessoais ou cuidar das finanças de um negócio, o Tilvex facilita.</translation>
    </message>
    <message>
        <source>Developed By</source>
        <translation>Desenvolvido por</translation>
    </message>
    <message>
        <source>Quorvane is a team of passionate developers dedicated to creating high-quality, user-centric applications. We strive to deliver seamless and efficient solutions for everyday needs.</source>
        <translation>A Quorvane é uma equipe de desenvolvedores apaixonados, dedicada a criar aplicativos de qualidade pensados para quem os usa. Buscamos oferecer soluções práticas e eficientes para as necessidades do dia a dia.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Fale conosco</translation>
    </message>
    <message>
        <source>© 2025 Quorvane. All rights reserved.</source>
        <translation>© 2025 Quorvane. Todos os direitos reservados.</translation>
    </message>
</context>
<context>
    <name>tilvex::AppCommands</name>
    <message>
        <source>&amp;Download Data…</source>
        <translation>&amp;Exportar dados…</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup…</source>
        <translation>&amp;Restaurar backup…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Desfazer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Refazer</translation>
    </message>
    <message>
        <source>New Cash &amp;In…</source>
        <translation>Nova &amp;entrada…</translation>
    </message>
    <message>
        <source>New Cash &amp;Out…</source>
        <translation>Nova &amp;saída…</translation>
    </message>
    <message>
        <source>&amp;Edit Entry…</source>
        <translation>Edi&amp;tar lançamento…</translation>
    </message>
    <message>
        <source>&amp;Delete Entry…</source>
        <translation>E&amp;xcluir lançamento…</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Localizar…</translation>
    </message>
    <message>
        <source>&amp;Create Profile…</source>
        <translation>&amp;Criar perfil…</translation>
    </message>
    <message>
        <source>Delete &amp;Profile…</source>
        <translation>Excluir &amp;perfil…</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Início</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configurações</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Relatórios</translation>
    </message>
    <message>
        <source>&amp;Custom Range…</source>
        <translation>&amp;Período personalizado…</translation>
    </message>
    <message>
        <source>&amp;Dark Theme</source>
        <translation>Tema &amp;escuro</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Atalhos de teclado</translation>
    </message>
    <message>
        <source>&amp;Privacy Policy</source>
        <translation>&amp;Política de privacidade</translation>
    </message>
    <message>
        <source>&amp;About Tilvex</source>
        <translation>&amp;Sobre o Tilvex</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tudo</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diário</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensal</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Dup&amp;licate Entry…</source>
        <translation>D&amp;uplicar lançamento…</translation>
    </message>
    <message>
        <source>Hi&amp;gh Contrast</source>
        <translation>&amp;Alto contraste</translation>
    </message>
    <message>
        <source>Show Amounts as &amp;Money</source>
        <translation>Valores como &amp;moeda</translation>
    </message>
    <message>
        <source>&amp;Print Statement…</source>
        <translation>&amp;Imprimir extrato…</translation>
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
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>E&amp;xibir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>Open the menu bar</source>
        <translation>Abrir a barra de menus</translation>
    </message>
    <message>
        <source>Edit the entry under the cursor</source>
        <translation>Editar o lançamento sob o cursor</translation>
    </message>
    <message>
        <source>Menu of the entry under the cursor</source>
        <translation>Menu do lançamento sob o cursor</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>Controle seguinte ou anterior</translation>
    </message>
    <message>
        <source>Close a dialog or go back</source>
        <translation>Fechar um diálogo ou voltar</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>tilvex::BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Carregando</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookApp</name>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Sobre nós</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Relatórios</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Relatório</translation>
    </message>
    <message>
        <source>Choose a File to Import</source>
        <translation>Escolher um arquivo para importar</translation>
    </message>
    <message>
        <source>Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)</source>
        <translation>Planilhas e arquivos CSV (*.csv *.tsv *.txt *.xlsx)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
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
        <translation>Escolher perfil</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Criar perfil</translation>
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
        <translation>Buscar descrições e valores</translation>
    </message>
    <message>
        <source>Date Period: </source>
        <translation>Período: </translation>
    </message>
    <message>
        <source>Add Cash In</source>
        <translation>Adicionar entrada</translation>
    </message>
    <message>
        <source>Add Cash Out</source>
        <translation>Adicionar saída</translation>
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
        <translation>Lançamento excluído.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>No entries match &quot;%1&quot;</source>
        <translation>Nenhum lançamento corresponde a “%1”</translation>
    </message>
    <message>
        <source>No entries yet. Add one with %1 or the buttons below.</source>
        <translation>Ainda não há lançamentos. Adicione um com %1 ou os botões abaixo.</translation>
    </message>
    <message>
        <source>No entries in this period.</source>
        <translation>Nenhum lançamento neste período.</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHomeState</name>
    <message>
        <source>Error backing up the ledger: %1</source>
        <translation>Erro ao fazer backup do livro caixa: %1</translation>
    </message>
    <message>
        <source>The ledger is in use by another program.</source>
        <translation>O livro caixa está em uso por outro programa.</translation>
    </message>
    <message>
        <source>Error initializing database: %1</source>
        <translation>Erro ao inicializar o banco de dados: %1</translation>
    </message>
    <message>
        <source>Error creating tables: %1</source>
        <translation>Erro ao criar as tabelas: %1</translation>
    </message>
    <message>
        <source>Could not save the entry.</source>
        <translation>Não foi possível salvar o lançamento.</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Adicionar lançamento</translation>
    </message>
    <message>
        <source>Could not update the entry.</source>
        <translation>Não foi possível atualizar o lançamento.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Editar lançamento</translation>
    </message>
    <message>
        <source>Could not delete the entry.</source>
        <translation>Não foi possível excluir o lançamento.</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Excluir lançamento</translation>
    </message>
    <message>
        <source>Could not create the profile.</source>
        <translation>Não foi possível criar o perfil.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Criar perfil</translation>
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
        <translation>Mês</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Líquido</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Cash Flow by Month</source>
        <translation>Fluxo de caixa por mês</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Cash In and Cash Out by month</source>
        <translation>Entradas e saídas por mês</translation>
    </message>
    <message>
        <source>Monthly Totals</source>
        <translation>Totais mensais</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3, Net %4, Balance %5</source>
        <comment>a month&apos;s name, then its figures as amount texts</comment>
        <translation>%1: entradas %2, saídas %3, líquido %4, saldo %5</translation>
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
        <translation>Excluir (%1)</translation>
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
        <translation>Saída</translation>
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
        <translation>Data</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Lançamentos</translation>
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
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Enter or F2 edits the current entry; Delete asks to delete it.</source>
        <translation>Enter ou F2 edita o lançamento atual; Delete pergunta se deve excluí-lo.</translation>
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
        <translation>Informe um valor válido!</translation>
    </message>
    <message>
        <source>Notes can hold up to %1 characters; these have %2.</source>
        <translation>A descrição aceita até %1 caracteres; esta tem %2.</translation>
    </message>
    <message>
        <source>Enter a valid date!</source>
        <translation>Informe uma data válida!</translation>
    </message>
</context>
<context>
    <name>tilvex::ExportRun</name>
    <message>
        <source>Error exporting data: %1</source>
        <translation>Erro ao exportar os dados: %1</translation>
    </message>
    <message>
        <source>Storage permission is required to export data.</source>
        <translation>É necessária permissão de armazenamento para exportar os dados.</translation>
    </message>
    <message>
        <source>No profiles or data to export!</source>
        <translation>Não há perfis nem dados para exportar!</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>não foi possível iniciar uma thread</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Exportação cancelada.</translation>
    </message>
    <message>
        <source>Select Directory to Save the File</source>
        <translation>Escolher a pasta para salvar o arquivo</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erro desconhecido</translation>
    </message>
    <message>
        <source>No directory selected.</source>
        <translation>Nenhuma pasta escolhida.</translation>
    </message>
    <message>
        <source>Data exported successfully to %1</source>
        <translation>Dados exportados com sucesso para %1</translation>
    </message>
    <message>
        <source> (1 cell cut to 32,767 characters)</source>
        <translation> (1 célula cortada em 32.767 caracteres)</translation>
    </message>
    <message>
        <source> (%1 cells cut to 32,767 characters)</source>
        <translation> (%1 células cortadas em 32.767 caracteres)</translation>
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
        <translation>Dia primeiro (DD.MM.YYYY, DD/MM/YYYY)</translation>
    </message>
    <message>
        <source>Month first (MM/DD/YYYY)</source>
        <translation>Mês primeiro (MM/DD/YYYY)</translation>
    </message>
    <message>
        <source>Year first (YYYY/MM/DD)</source>
        <translation>Ano primeiro (YYYY/MM/DD)</translation>
    </message>
    <message>
        <source>Day, month name, year (5 Apr 2025)</source>
        <translation>Dia, nome do mês, ano (5 abr 2025)</translation>
    </message>
    <message>
        <source>Tilvex timestamp</source>
        <translation>Data e hora do Tilvex</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Importar lançamentos</translation>
    </message>
    <message>
        <source>Date column</source>
        <translation>Coluna de data</translation>
    </message>
    <message>
        <source>Notes column</source>
        <translation>Coluna de descrição</translation>
    </message>
    <message>
        <source>More notes column</source>
        <translation>Outra coluna de descrição</translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation>Coluna de valor</translation>
    </message>
    <message>
        <source>Cash In column</source>
        <translation>Coluna de entradas</translation>
    </message>
    <message>
        <source>Cash Out column</source>
        <translation>Coluna de saídas</translation>
    </message>
    <message>
        <source>Type column</source>
        <translation>Coluna de tipo</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Separador decimal</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Formato de data</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Rows to import</source>
        <translation>Linhas a importar</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Situação</translation>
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
        <translation>(nenhuma)</translation>
    </message>
    <message>
        <source>New Profile</source>
        <translation>Novo perfil</translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (novo)</translation>
    </message>
    <message>
        <source>New profile…</source>
        <translation>Novo perfil…</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Verificando…</translation>
    </message>
    <message>
        <source>new</source>
        <translation>novo</translation>
    </message>
    <message>
        <source>Already in the ledger</source>
        <translation>Já no livro caixa</translation>
    </message>
    <message>
        <source> (into &quot;%1&quot;)</source>
        <translation> (em &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>vazio</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportPreview</name>
    <message>
        <source>This file holds no table to import.</source>
        <translation>Este arquivo não contém nenhuma tabela para importar.</translation>
    </message>
    <message>
        <source>Enter a name for the new profile.</source>
        <translation>Informe um nome para o novo perfil.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already.</source>
        <translation>Já existe um perfil chamado &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Opening the file…</source>
        <translation>Abrindo o arquivo…</translation>
    </message>
    <message>
        <source>Reading the whole file…</source>
        <translation>Lendo o arquivo inteiro…</translation>
    </message>
    <message>
        <source>1 new entry</source>
        <translation>1 lançamento novo</translation>
    </message>
    <message>
        <source>%1 new entries</source>
        <translation>%1 lançamentos novos</translation>
    </message>
    <message>
        <source>%1 already in the ledger</source>
        <translation>%1 já no livro caixa</translation>
    </message>
    <message>
        <source>1 line cannot be read</source>
        <translation>1 linha ilegível</translation>
    </message>
    <message>
        <source>%1 lines cannot be read</source>
        <translation>%1 linhas ilegíveis</translation>
    </message>
    <message>
        <source>; the dates could be read either way</source>
        <translation>; as datas admitem as duas leituras</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; will be created.</source>
        <translation>O perfil &quot;%1&quot; será criado.</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportRun</name>
    <message>
        <source>Imported 1 entry into %1.</source>
        <translation>1 lançamento importado em %1.</translation>
    </message>
    <message>
        <source>Imported %1 entries into %2.</source>
        <translation>%1 lançamentos importados em %2.</translation>
    </message>
    <message>
        <source>Import cancelled. Nothing was written.</source>
        <translation>Importação cancelada. Nada foi gravado.</translation>
    </message>
    <message>
        <source>Nothing was imported: %1</source>
        <translation>Nada foi importado: %1</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Importar lançamentos</translation>
    </message>
</context>
<context>
    <name>tilvex::LedgerHistory</name>
    <message>
        <source>Could not undo &quot;%1&quot;</source>
        <translation>Não foi possível desfazer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not redo &quot;%1&quot;</source>
        <translation>Não foi possível refazer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: the ledger was changed meanwhile.</source>
        <translation>%1: o livro caixa foi alterado nesse meio-tempo.</translation>
    </message>
    <message>
        <source>%1: the ledger could not be written.</source>
        <translation>%1: não foi possível gravar o livro caixa.</translation>
    </message>
</context>
<context>
    <name>tilvex::PageStack</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Back (%1)</source>
        <translation>Voltar (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::PrivacyPage</name>
    <message>
        <source>Welcome to Tilvex!</source>
        <translation>Boas-vindas ao Tilvex!</translation>
    </message>
    <message>
        <source>At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy Policy explains how we handle your information and safeguard your data.</source>
        <translation>No Tilvex, valorizamos sua privacidade e nos comprometemos a proteger seus dados. Esta Política de Privacidade explica como tratamos suas informações e protegemos seus dados.</translation>
    </message>
    <message>
        <source>Data We Collect</source>
        <translation>Dados que coletamos</translation>
    </message>
    <message>
        <source>- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you input is stored securely on your device using SQLite, a local database. This ensures that your data is never uploaded to our servers or shared with anyone else.</source>
        <translation>- O Tilvex permite registrar e acompanhar seu fluxo de caixa, com entradas e saídas. Tudo o que você informa fica guardado com segurança no seu dispositivo, no SQLite, um banco de dados local. Assim, seus dados nunca são enviados aos nossos servidores nem compartilhados com ninguém.</translation>
    </message>
    <message>
        <source>Profile Management</source>
        <translation>Gestão de perfis</translation>
    </message>
    <message>
        <source>- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For example, you can create separate profiles for &quot;Business&quot; and &quot;Personal&quot; transactions. This data is stored locally and remains private to you.</source>
        <translation>- O Tilvex permite criar vários perfis para organizar bem suas entradas e saídas; por exemplo, perfis separados para &quot;Empresa&quot; e &quot;Pessoal&quot;. Esses dados ficam guardados localmente e continuam privados.</translation>
    </message>
    <message>
        <source>How We Use Your Data</source>
        <translation>Como usamos seus dados</translation>
    </message>
    <message>
        <source>- Since your data is stored locally on your device, we do not have access to it. The app uses this data only for displaying your transaction history and summaries. No data is shared with developers or third parties.</source>
        <translation>- Como seus dados ficam no seu dispositivo, não temos acesso a eles. O aplicativo os usa apenas para mostrar seu histórico de lançamentos e resumos. Nenhum dado é compartilhado com desenvolvedores ou terceiros.</translation>
    </message>
    <message>
        <source>Your Data Is Yours</source>
        <translation>Seus dados são seus</translation>
    </message>
    <message>
        <source>- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, or sell your data. You have complete control over your information.</source>
        <translation>- Todas as informações que você registra no Tilvex ficam guardadas apenas no seu dispositivo. Não armazenamos, compartilhamos nem vendemos seus dados. Você tem controle total sobre suas informações.</translation>
    </message>
    <message>
        <source>Data Security</source>
        <translation>Segurança dos dados</translation>
    </message>
    <message>
        <source>- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, ensuring that your data stays on your device and remains inaccessible to others.</source>
        <translation>- O aplicativo usa o SQLite para um armazenamento local seguro. O Tilvex não precisa de conexão com a internet, então seus dados ficam no seu dispositivo, fora do alcance de outras pessoas.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Fale conosco</translation>
    </message>
    <message>
        <source>If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us through the app.</source>
        <translation>Se tiver dúvidas ou preocupações sobre nossa Política de Privacidade, fale conosco pelo aplicativo.</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>Thank you for trusting Tilvex!</source>
        <translation>Obrigado por confiar no Tilvex!</translation>
    </message>
</context>
<context>
    <name>tilvex::ReportPage</name>
    <message>
        <source>Amount</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>Sem dados</translation>
    </message>
    <message>
        <source>Cash Flow Report</source>
        <translation>Relatório de caixa</translation>
    </message>
    <message>
        <source>Select Profile:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Escolher perfil</translation>
    </message>
    <message>
        <source>Select Date:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Cash flow of the selected day</source>
        <translation>Fluxo de caixa do dia escolhido</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash In</source>
        <translation>As 3 maiores entradas</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash Out</source>
        <translation>As 3 maiores saídas</translation>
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
        <translation>Saídas
%1</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3</source>
        <comment>the day, then the two totals of that day</comment>
        <translation>%1: entradas %2, saídas %3</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>the locale (language_COUNTRY) whose month names the headings show</comment>
        <translation>pt_BR</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash In</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1: as 3 maiores entradas</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash Out</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1: as 3 maiores saídas</translation>
    </message>
    <message>
        <source>No entries on this day.</source>
        <translation>Nenhum lançamento neste dia.</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingPage</name>
    <message>
        <source>Restoring the backup</source>
        <translation>Restaurando o backup</translation>
    </message>
    <message>
        <source>Dark Theme</source>
        <translation>Tema escuro</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Alto contraste</translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation>Exportar dados</translation>
    </message>
    <message>
        <source>Delete Specific Profile</source>
        <translation>Excluir um perfil</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Restaurar backup</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Sobre nós</translation>
    </message>
    <message>
        <source>Exporting Data</source>
        <translation>Exportando dados</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Progresso da exportação</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Select Profile to Delete</source>
        <translation>Escolher o perfil a excluir</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Excluir perfil</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Tem certeza de que deseja excluir este perfil?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Ainda não há backups.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Show Amounts as Money</source>
        <translation>Valores como moeda</translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation>Importar dados</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingState</name>
    <message>
        <source>Error deleting profile: the ledger could not be changed.</source>
        <translation>Erro ao excluir o perfil: não foi possível alterar o livro caixa.</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Excluir perfil</translation>
    </message>
    <message>
        <source>Profile deleted successfully!</source>
        <translation>Perfil excluído!</translation>
    </message>
    <message>
        <source>Restore the ledger as it was on %1? The current ledger is kept as a backup first.</source>
        <translation>Restaurar o livro caixa como estava em %1? O livro caixa atual é guardado antes como backup.</translation>
    </message>
    <message>
        <source>A backup is being restored; try again once it is done.</source>
        <translation>Um backup está sendo restaurado; tente de novo quando terminar.</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Ainda não há backups.</translation>
    </message>
    <message>
        <source>This backup cannot be restored: %1</source>
        <translation>Este backup não pode ser restaurado: %1</translation>
    </message>
    <message>
        <source>Error restoring backup: %1</source>
        <translation>Erro ao restaurar o backup: %1</translation>
    </message>
    <message>
        <source>Ledger restored from %1.</source>
        <translation>Livro caixa restaurado de %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementDialog</name>
    <message>
        <source>Statement</source>
        <translation>Extrato</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Até</translation>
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
        <translation>Progresso do extrato</translation>
    </message>
    <message>
        <source>Preview…</source>
        <translation>Visualizar…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Salvar como PDF…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Save Statement as PDF</source>
        <translation>Salvar extrato como PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Arquivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print Statement</source>
        <translation>Imprimir extrato</translation>
    </message>
    <message>
        <source>the printer did not take it</source>
        <translation>a impressora não o aceitou</translation>
    </message>
    <message>
        <source>Statement cancelled.</source>
        <translation>Extrato cancelado.</translation>
    </message>
    <message>
        <source>The statement could not be written: %1</source>
        <translation>Não foi possível gerar o extrato: %1</translation>
    </message>
    <message>
        <source>Statement saved to %1</source>
        <translation>Extrato salvo em %1</translation>
    </message>
    <message>
        <source>Statement sent to the printer.</source>
        <translation>Extrato enviado à impressora.</translation>
    </message>
    <message>
        <source>Statement Preview</source>
        <translation>Visualização do extrato</translation>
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
        <translation>Saída</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Extrato de %1</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Extrato</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>De %1 a %2</translation>
    </message>
    <message>
        <source>Opening Balance: %1</source>
        <translation>Saldo inicial: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries whose date cannot be read are not included.</source>
        <translation>
            <numerusform>%n lançamento com data ilegível não está incluído.</numerusform>
            <numerusform>%n lançamentos com data ilegível não estão incluídos.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in this period</source>
        <translation>Nenhum lançamento neste período</translation>
    </message>
    <message>
        <source>Total Cash In</source>
        <translation>Total de entradas</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Total de saídas</translation>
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
        <translation>não foi possível abrir o livro caixa: %1</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>não foi possível iniciar uma thread</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>não é possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Extrato de %1</translation>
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
        <translation>Não há perfil para gerar o extrato.</translation>
    </message>
    <message>
        <source>Reading the entries&apos; days…</source>
        <translation>Lendo as datas dos lançamentos…</translation>
    </message>
    <message>
        <source>“From” is after “To”.</source>
        <translation>“De” é posterior a “Até”.</translation>
    </message>
</context>
<context>
    <name>tilvex::TotalsTable</name>
    <message>
        <source>Total Cash In</source>
        <translation>Total de entradas</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Total de saídas</translation>
    </message>
    <message>
        <source>Net Balance</source>
        <translation>Saldo</translation>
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
        <translation>não foi possível criar uma pasta temporária: %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not start</source>
        <translation>o gerador de planilhas não pôde iniciar</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not add the first sheet</source>
        <translation>o gerador de planilhas não pôde adicionar a primeira planilha</translation>
    </message>
    <message>
        <source>the spreadsheet writer has not started</source>
        <translation>o gerador de planilhas não foi iniciado</translation>
    </message>
    <message>
        <source>a profile has no integer id</source>
        <translation>um perfil não tem id inteiro</translation>
    </message>
    <message>
        <source>the profile with id %1 has no name text</source>
        <translation>o perfil com id %1 não tem nome</translation>
    </message>
    <message>
        <source>the sheet %1 could not be added</source>
        <translation>não foi possível adicionar a planilha %1</translation>
    </message>
    <message>
        <source>the entries of the profile %1 could not be read to the end</source>
        <translation>não foi possível ler até o fim os lançamentos do perfil %1</translation>
    </message>
    <message>
        <source>the sheet %1 cannot hold more than %2 rows</source>
        <translation>a planilha %1 não comporta mais de %2 linhas</translation>
    </message>
    <message>
        <source>%1 (sheet %2, cell %3%4)</source>
        <translation>%1 (planilha %2, célula %3%4)</translation>
    </message>
    <message>
        <source>the workbook could not be written: %1</source>
        <translation>não foi possível gravar a pasta de trabalho: %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer produced no data</source>
        <translation>o gerador de planilhas não produziu dados</translation>
    </message>
    <message>
        <source>cannot read the finished workbook: %1</source>
        <translation>não é possível ler a pasta de trabalho pronta: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import</name>
    <message>
        <source>the amount &quot;%1&quot; is not a number</source>
        <translation>o valor &quot;%1&quot; não é um número</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; has more than %2 significant digits</source>
        <translation>o valor &quot;%1&quot; tem mais de %2 dígitos significativos</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is too large</source>
        <translation>o valor &quot;%1&quot; é grande demais</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is zero</source>
        <translation>o valor &quot;%1&quot; é zero</translation>
    </message>
    <message>
        <source>both the Cash In and the Cash Out column hold an amount</source>
        <translation>as colunas de entradas e de saídas têm valor ao mesmo tempo</translation>
    </message>
    <message>
        <source>there is no amount</source>
        <translation>não há valor</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Linha %1: %2</translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2</source>
        <translation>o registro tem %1 campos e o cabeçalho %2</translation>
    </message>
    <message>
        <source>no column of dates is chosen</source>
        <translation>nenhuma coluna de datas foi escolhida</translation>
    </message>
    <message>
        <source>the date is empty</source>
        <translation>a data está vazia</translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; does not read as %2</source>
        <translation>a data &quot;%1&quot; não está no formato %2</translation>
    </message>
    <message>
        <source>the notes are longer than %1 characters</source>
        <translation>a descrição tem mais de %1 caracteres</translation>
    </message>
    <message>
        <source>This workbook is damaged: %1</source>
        <translation>Esta pasta de trabalho está danificada: %1</translation>
    </message>
</context>
<context>
    <name>tilvex::import::ColumnMapping</name>
    <message>
        <source>No column of dates or of amounts was found: looked for dates under Date, Datum, Buchungstag, Valuta or Fecha, and for amounts under Amount, Betrag, Montant or Importe, or Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>Nenhuma coluna de datas nem de valores foi encontrada: foram procuradas datas em Date, Datum, Buchungstag, Valuta ou Fecha, e valores em Amount, Betrag, Montant ou Importe, ou em Debit e Credit, Soll e Haben, Withdrawal e Deposit.</translation>
    </message>
    <message>
        <source>No column of dates was found: looked for a column named Date, Datum, Buchungstag, Valuta or Fecha.</source>
        <translation>Nenhuma coluna de datas foi encontrada: foi procurada uma coluna chamada Date, Datum, Buchungstag, Valuta ou Fecha.</translation>
    </message>
    <message>
        <source>No column of amounts was found: looked for a column named Amount, Betrag, Montant or Importe, or for Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>Nenhuma coluna de valores foi encontrada: foi procurada uma coluna chamada Amount, Betrag, Montant ou Importe, ou Debit e Credit, Soll e Haben, Withdrawal e Deposit.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvParser</name>
    <message>
        <source>Line %1: the file cannot be read: %2</source>
        <translation>Linha %1: não é possível ler o arquivo: %2</translation>
    </message>
    <message>
        <source>Line %1: a record runs on for more than %2 MiB; is a quote not closed?</source>
        <translation>Linha %1: um registro ocupa mais de %2 MiB; faltou fechar aspas?</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvSource</name>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Não é possível ler o arquivo: %1</translation>
    </message>
    <message>
        <source>This file holds binary data, not a CSV file or an xlsx workbook.</source>
        <translation>Este arquivo contém dados binários; não é um arquivo CSV nem uma pasta de trabalho xlsx.</translation>
    </message>
    <message>
        <source>This file holds no rows to import.</source>
        <translation>Este arquivo não contém linhas para importar.</translation>
    </message>
    <message>
        <source>This file has no table %1.</source>
        <translation>Este arquivo não tem a tabela %1.</translation>
    </message>
    <message>
        <source>The file cannot be read any more: %1</source>
        <translation>O arquivo não pode mais ser lido: %1</translation>
    </message>
    <message>
        <source>Line %1: the file cannot be read any more: %2</source>
        <translation>Linha %1: o arquivo não pode mais ser lido: %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import::DateReading</name>
    <message>
        <source>DD.MM.YYYY or DD/MM/YYYY</source>
        <translation>DD.MM.YYYY ou DD/MM/YYYY</translation>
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
        <translation>O arquivo &quot;%1&quot; não existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>&quot;%1&quot; é uma pasta, não um arquivo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file that can be imported.</source>
        <translation>&quot;%1&quot; não é um arquivo que possa ser importado.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Não é possível ler o arquivo: %1</translation>
    </message>
    <message>
        <source>This file is too large to import</source>
        <translation>Este arquivo é grande demais para importar</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>O arquivo está vazio.</translation>
    </message>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Este arquivo não é uma pasta de trabalho xlsx válida.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::SheetReader</name>
    <message>
        <source>row %1 has too many columns</source>
        <translation>a linha %1 tem colunas demais</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxArchive</name>
    <message>
        <source>the part %1 is missing</source>
        <translation>falta a parte %1</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than 1 GiB</source>
        <translation>a parte %1 ocupa mais de 1 GiB descompactada</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than %2 times its size</source>
        <translation>a parte %1 ocupa mais de %2 vezes seu tamanho descompactada</translation>
    </message>
    <message>
        <source>the part %1 is not valid XML (%2)</source>
        <translation>a parte %1 não é XML válido (%2)</translation>
    </message>
    <message>
        <source>the part %1 ends early</source>
        <translation>a parte %1 termina antes do esperado</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxParts</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Este arquivo não é uma pasta de trabalho xlsx válida.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxSource</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Este arquivo não é uma pasta de trabalho xlsx válida.</translation>
    </message>
    <message>
        <source>This workbook holds no entries to import.</source>
        <translation>Esta pasta de trabalho não contém lançamentos para importar.</translation>
    </message>
    <message>
        <source>This workbook holds no rows to import.</source>
        <translation>Esta pasta de trabalho não contém linhas para importar.</translation>
    </message>
    <message>
        <source>This workbook has no table %1.</source>
        <translation>Esta pasta de trabalho não tem a tabela %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::import_pipeline</name>
    <message>
        <source>The ledger could not be read or written: %1</source>
        <translation>Não foi possível ler ou gravar o livro caixa: %1</translation>
    </message>
    <message>
        <source>The ledger could not be opened.</source>
        <translation>Não foi possível abrir o livro caixa.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Interrompido.</translation>
    </message>
</context>
<context>
    <name>tilvex::ledger_file</name>
    <message>
        <source>it has no table %1</source>
        <translation>não tem a tabela %1</translation>
    </message>
    <message>
        <source>its table %1 has other columns</source>
        <translation>a tabela %1 tem outras colunas</translation>
    </message>
</context>
<context>
    <name>tilvex::spreadsheet_export</name>
    <message>
        <source>Unnamed</source>
        <translation>Sem nome</translation>
    </message>
</context>
</TS>
