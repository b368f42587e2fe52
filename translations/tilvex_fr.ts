<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>EntryDialogs</name>
    <message>
        <source>Cash In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Date &amp; Time:</source>
        <translation>Date et heure :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Edit Transaction</source>
        <translation>Modifier l&apos;écriture</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Pick…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Pick the date and time</source>
        <translation>Choisir la date et l&apos;heure</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Delete Transaction</source>
        <translation>Supprimer l&apos;écriture</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this transaction?</source>
        <translation>Voulez-vous vraiment supprimer cette écriture ?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Créer un profil</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nom du profil</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>EntryOrder</name>
    <message>
        <source>Newest entered</source>
        <translation>Dernières saisies</translation>
    </message>
    <message>
        <source>Date, newest first</source>
        <translation>Date, récentes d&apos;abord</translation>
    </message>
    <message>
        <source>Date, oldest first</source>
        <translation>Date, anciennes d&apos;abord</translation>
    </message>
    <message>
        <source>Amount, largest first</source>
        <translation>Montant, plus grands d&apos;abord</translation>
    </message>
</context>
<context>
    <name>Pickers</name>
    <message>
        <source>Previous Month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select date</source>
        <translation>Choisir la date</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Select time</source>
        <translation>Choisir l&apos;heure</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Select date range</source>
        <translation>Choisir la période</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Premier jour</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Dernier jour</translation>
    </message>
</context>
<context>
    <name>tilvex::AboutUsPage</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>About Tilvex</source>
        <translation>À propos de Tilvex</translation>
    </message>
    <message>
        <source>Tilvex is your ultimate companion for managing daily finances. With features like expense and income tracking, profile management, and detailed transaction logs, Tilvex is designed to help you keep your money flow organized and hassle-free.</source>
        <translation>Tilvex est votre compagnon pour gérer vos finances au quotidien. Avec le suivi des entrées et des sorties, la gestion de profils et un historique détaillé des écritures, Tilvex vous aide à garder vos flux d&apos;argent en ordre, sans effort.</translation>
    </message>
    <message>
        <source>Our Mission</source>
        <translation>Notre mission</translation>
    </message>
    <message>
        <source>At Tilvex, our mission is to provide a user-friendly platform that empowers individuals to take control of their finances. Whether you are tracking personal expenses or managing business finances, Tilvex is here to make it easy.</source>
        <translation>Chez Tilvex, notre mission est d&apos;offrir un outil simple qui permet à chacun de prendre en main ses finances. Que vous suiviez vos dépenses personnelles ou gériez les finances d&apos;une entreprise, Tilvex vous simplifie la tâche.</translation>
    </message>
    <message>
        <source>Developed By</source>
        <translation>Développé par</translation>
    </message>
    <message>
        <source>Quorvane is a team of passionate developers dedicated to creating high-quality, user-centric applications. We strive to deliver seamless and efficient solutions for everyday needs.</source>
        <translation>Quorvane est une équipe de développeurs passionnés qui crée des applications de qualité, pensées pour leurs utilisateurs. Nous voulons proposer des solutions fluides et efficaces pour les besoins de tous les jours.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Nous contacter</translation>
    </message>
    <message>
        <source>© 2025 Quorvane. All rights reserved.</source>
        <translation>© 2025 Quorvane. Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>tilvex::AppCommands</name>
    <message>
        <source>&amp;Download Data…</source>
        <translation>&amp;Exporter les données…</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup…</source>
        <translation>&amp;Restaurer une sauvegarde…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>New Cash &amp;In…</source>
        <translation>Nouvelle &amp;entrée…</translation>
    </message>
    <message>
        <source>New Cash &amp;Out…</source>
        <translation>Nouvelle &amp;sortie…</translation>
    </message>
    <message>
        <source>&amp;Edit Entry…</source>
        <translation>&amp;Modifier l&apos;écriture…</translation>
    </message>
    <message>
        <source>&amp;Delete Entry…</source>
        <translation>Su&amp;pprimer l&apos;écriture…</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>Re&amp;chercher…</translation>
    </message>
    <message>
        <source>&amp;Create Profile…</source>
        <translation>Créer un pr&amp;ofil…</translation>
    </message>
    <message>
        <source>Delete &amp;Profile…</source>
        <translation>Supprimer un pro&amp;fil…</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Accueil</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Rapports</translation>
    </message>
    <message>
        <source>&amp;Custom Range…</source>
        <translation>Pér&amp;iode personnalisée…</translation>
    </message>
    <message>
        <source>&amp;Dark Theme</source>
        <translation>Thème &amp;sombre</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Raccourcis clavier</translation>
    </message>
    <message>
        <source>&amp;Privacy Policy</source>
        <translation>&amp;Politique de confidentialité</translation>
    </message>
    <message>
        <source>&amp;About Tilvex</source>
        <translation>À pr&amp;opos de Tilvex</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Dup&amp;licate Entry…</source>
        <translation>D&amp;upliquer l&apos;écriture…</translation>
    </message>
    <message>
        <source>Hi&amp;gh Contrast</source>
        <translation>&amp;Contraste élevé</translation>
    </message>
    <message>
        <source>Show Amounts as &amp;Money</source>
        <translation>&amp;Montants au format monétaire</translation>
    </message>
    <message>
        <source>&amp;Print Statement…</source>
        <translation>&amp;Imprimer le relevé…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>Im&amp;porter…</translation>
    </message>
</context>
<context>
    <name>tilvex::AppMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Open the menu bar</source>
        <translation>Ouvrir la barre de menus</translation>
    </message>
    <message>
        <source>Edit the entry under the cursor</source>
        <translation>Modifier l&apos;écriture sous le curseur</translation>
    </message>
    <message>
        <source>Menu of the entry under the cursor</source>
        <translation>Menu de l&apos;écriture sous le curseur</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>Élément suivant ou précédent</translation>
    </message>
    <message>
        <source>Close a dialog or go back</source>
        <translation>Fermer une boîte de dialogue ou revenir</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>tilvex::BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookApp</name>
    <message>
        <source>Privacy Policy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Rapports</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Choose a File to Import</source>
        <translation>Choisir un fichier à importer</translation>
    </message>
    <message>
        <source>Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)</source>
        <translation>Classeurs et fichiers CSV (*.csv *.tsv *.txt *.xlsx)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHome</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Choisir un profil</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Créer un profil</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search (%1)</source>
        <translation>Rechercher (%1)</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>Search notes and amounts</source>
        <translation>Rechercher libellés et montants</translation>
    </message>
    <message>
        <source>Date Period: </source>
        <translation>Période : </translation>
    </message>
    <message>
        <source>Add Cash In</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>Add Cash Out</source>
        <translation>Ajouter une sortie</translation>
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
        <translation>Écriture supprimée.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>No entries match &quot;%1&quot;</source>
        <translation>Aucune écriture ne correspond à « %1 »</translation>
    </message>
    <message>
        <source>No entries yet. Add one with %1 or the buttons below.</source>
        <translation>Aucune écriture pour l’instant. Ajoutez-en une avec %1 ou les boutons ci-dessous.</translation>
    </message>
    <message>
        <source>No entries in this period.</source>
        <translation>Aucune écriture sur cette période.</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHomeState</name>
    <message>
        <source>Error backing up the ledger: %1</source>
        <translation>Erreur lors de la sauvegarde du livre de caisse : %1</translation>
    </message>
    <message>
        <source>The ledger is in use by another program.</source>
        <translation>Le livre de caisse est utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Error initializing database: %1</source>
        <translation>Erreur à l&apos;initialisation de la base de données : %1</translation>
    </message>
    <message>
        <source>Error creating tables: %1</source>
        <translation>Erreur à la création des tables : %1</translation>
    </message>
    <message>
        <source>Could not save the entry.</source>
        <translation>Impossible d&apos;enregistrer l&apos;écriture.</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Ajouter l&apos;écriture</translation>
    </message>
    <message>
        <source>Could not update the entry.</source>
        <translation>Impossible de mettre à jour l&apos;écriture.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Modifier l&apos;écriture</translation>
    </message>
    <message>
        <source>Could not delete the entry.</source>
        <translation>Impossible de supprimer l&apos;écriture.</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Supprimer l&apos;écriture</translation>
    </message>
    <message>
        <source>Could not create the profile.</source>
        <translation>Impossible de créer le profil.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Créer un profil</translation>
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
        <translation>Mois</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Solde</translation>
    </message>
    <message>
        <source>Cash Flow by Month</source>
        <translation>Flux de trésorerie par mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Cash In and Cash Out by month</source>
        <translation>Entrées et sorties par mois</translation>
    </message>
    <message>
        <source>Monthly Totals</source>
        <translation>Totaux mensuels</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3, Net %4, Balance %5</source>
        <comment>a month&apos;s name, then its figures as amount texts</comment>
        <translation>%1 : entrées %2, sorties %3, net %4, solde %5</translation>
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
        <translation>Modifier (%1)</translation>
    </message>
    <message>
        <source>Delete (%1)</source>
        <translation>Supprimer (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListModel</name>
    <message>
        <source>Cash In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Balance %1</source>
        <comment>the balance after the entry, as the amounts are shown</comment>
        <translation>Solde %1</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListView</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Écritures</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Enter or F2 edits the current entry; Delete asks to delete it.</source>
        <translation>Entrée ou F2 modifie l&apos;écriture courante ; Suppr propose de la supprimer.</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Solde</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryRules</name>
    <message>
        <source>Enter a valid amount!</source>
        <translation>Saisissez un montant valide !</translation>
    </message>
    <message>
        <source>Notes can hold up to %1 characters; these have %2.</source>
        <translation>Le libellé peut compter jusqu&apos;à %1 caractères ; celui-ci en a %2.</translation>
    </message>
    <message>
        <source>Enter a valid date!</source>
        <translation>Saisissez une date valide !</translation>
    </message>
</context>
<context>
    <name>tilvex::ExportRun</name>
    <message>
        <source>Error exporting data: %1</source>
        <translation>Erreur lors de l&apos;export des données : %1</translation>
    </message>
    <message>
        <source>Storage permission is required to export data.</source>
        <translation>L&apos;autorisation de stockage est nécessaire pour exporter les données.</translation>
    </message>
    <message>
        <source>No profiles or data to export!</source>
        <translation>Aucun profil ni aucune donnée à exporter !</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>aucun fil d&apos;exécution n&apos;a pu être lancé</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Export annulé.</translation>
    </message>
    <message>
        <source>Select Directory to Save the File</source>
        <translation>Choisir le dossier où enregistrer le fichier</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>No directory selected.</source>
        <translation>Aucun dossier choisi.</translation>
    </message>
    <message>
        <source>Data exported successfully to %1</source>
        <translation>Données exportées dans %1</translation>
    </message>
    <message>
        <source> (1 cell cut to 32,767 characters)</source>
        <translation> (1 cellule tronquée à 32 767 caractères)</translation>
    </message>
    <message>
        <source> (%1 cells cut to 32,767 characters)</source>
        <translation> (%1 cellules tronquées à 32 767 caractères)</translation>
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
        <translation>AAAA-MM-JJ (ISO 8601)</translation>
    </message>
    <message>
        <source>Day first (DD.MM.YYYY, DD/MM/YYYY)</source>
        <translation>Jour d&apos;abord (JJ.MM.AAAA, JJ/MM/AAAA)</translation>
    </message>
    <message>
        <source>Month first (MM/DD/YYYY)</source>
        <translation>Mois d&apos;abord (MM/JJ/AAAA)</translation>
    </message>
    <message>
        <source>Year first (YYYY/MM/DD)</source>
        <translation>Année d&apos;abord (AAAA/MM/JJ)</translation>
    </message>
    <message>
        <source>Day, month name, year (5 Apr 2025)</source>
        <translation>Jour, nom du mois, année (5 avr. 2025)</translation>
    </message>
    <message>
        <source>Tilvex timestamp</source>
        <translation>Horodatage Tilvex</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Importer des écritures</translation>
    </message>
    <message>
        <source>Date column</source>
        <translation>Colonne des dates</translation>
    </message>
    <message>
        <source>Notes column</source>
        <translation>Colonne du libellé</translation>
    </message>
    <message>
        <source>More notes column</source>
        <translation>Autre colonne du libellé</translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation>Colonne des montants</translation>
    </message>
    <message>
        <source>Cash In column</source>
        <translation>Colonne des entrées</translation>
    </message>
    <message>
        <source>Cash Out column</source>
        <translation>Colonne des sorties</translation>
    </message>
    <message>
        <source>Type column</source>
        <translation>Colonne du type</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Séparateur décimal</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Format de date</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Rows to import</source>
        <translation>Lignes à importer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importation en cours</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source>New Profile</source>
        <translation>Nouveau profil</translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (nouveau)</translation>
    </message>
    <message>
        <source>New profile…</source>
        <translation>Nouveau profil…</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nouvelle</translation>
    </message>
    <message>
        <source>Already in the ledger</source>
        <translation>Déjà dans le livre de caisse</translation>
    </message>
    <message>
        <source> (into &quot;%1&quot;)</source>
        <translation> (dans « %1 »)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>vide</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportPreview</name>
    <message>
        <source>This file holds no table to import.</source>
        <translation>Ce fichier ne contient aucun tableau à importer.</translation>
    </message>
    <message>
        <source>Enter a name for the new profile.</source>
        <translation>Saisissez un nom pour le nouveau profil.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already.</source>
        <translation>Un profil nommé « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>Opening the file…</source>
        <translation>Ouverture du fichier…</translation>
    </message>
    <message>
        <source>Reading the whole file…</source>
        <translation>Lecture du fichier entier…</translation>
    </message>
    <message>
        <source>1 new entry</source>
        <translation>1 nouvelle écriture</translation>
    </message>
    <message>
        <source>%1 new entries</source>
        <translation>%1 nouvelles écritures</translation>
    </message>
    <message>
        <source>%1 already in the ledger</source>
        <translation>%1 déjà dans le livre de caisse</translation>
    </message>
    <message>
        <source>1 line cannot be read</source>
        <translation>1 ligne illisible</translation>
    </message>
    <message>
        <source>%1 lines cannot be read</source>
        <translation>%1 lignes illisibles</translation>
    </message>
    <message>
        <source>; the dates could be read either way</source>
        <translation> ; les dates sont ambiguës</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; will be created.</source>
        <translation>Le profil « %1 » sera créé.</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportRun</name>
    <message>
        <source>Imported 1 entry into %1.</source>
        <translation>1 écriture importée dans %1.</translation>
    </message>
    <message>
        <source>Imported %1 entries into %2.</source>
        <translation>%1 écritures importées dans %2.</translation>
    </message>
    <message>
        <source>Import cancelled. Nothing was written.</source>
        <translation>Import annulé. Rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>Nothing was imported: %1</source>
        <translation>Rien n&apos;a été importé : %1</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Importer des écritures</translation>
    </message>
</context>
<context>
    <name>tilvex::LedgerHistory</name>
    <message>
        <source>Could not undo &quot;%1&quot;</source>
        <translation>Impossible d&apos;annuler « %1 »</translation>
    </message>
    <message>
        <source>Could not redo &quot;%1&quot;</source>
        <translation>Impossible de rétablir « %1 »</translation>
    </message>
    <message>
        <source>%1: the ledger was changed meanwhile.</source>
        <translation>%1 : le livre de caisse a changé entre-temps.</translation>
    </message>
    <message>
        <source>%1: the ledger could not be written.</source>
        <translation>%1 : impossible d&apos;écrire le livre de caisse.</translation>
    </message>
</context>
<context>
    <name>tilvex::PageStack</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Back (%1)</source>
        <translation>Retour (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::PrivacyPage</name>
    <message>
        <source>Welcome to Tilvex!</source>
        <translation>Bienvenue dans Tilvex !</translation>
    </message>
    <message>
        <source>At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy Policy explains how we handle your information and safeguard your data.</source>
        <translation>Chez Tilvex, nous respectons votre vie privée et veillons à ce que vos données soient protégées. Cette politique de confidentialité explique comment nous traitons vos informations et protégeons vos données.</translation>
    </message>
    <message>
        <source>Data We Collect</source>
        <translation>Les données que nous recueillons</translation>
    </message>
    <message>
        <source>- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you input is stored securely on your device using SQLite, a local database. This ensures that your data is never uploaded to our servers or shared with anyone else.</source>
        <translation>- Tilvex vous permet d&apos;enregistrer et de suivre vos flux d&apos;argent, entrées comme sorties. Toutes les données saisies sont stockées en sécurité sur votre appareil, dans SQLite, une base de données locale. Vos données ne sont donc jamais envoyées sur nos serveurs ni partagées avec qui que ce soit.</translation>
    </message>
    <message>
        <source>Profile Management</source>
        <translation>Gestion des profils</translation>
    </message>
    <message>
        <source>- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For example, you can create separate profiles for &quot;Business&quot; and &quot;Personal&quot; transactions. This data is stored locally and remains private to you.</source>
        <translation>- Tilvex vous permet de créer plusieurs profils pour bien organiser vos entrées et vos sorties, par exemple un profil « Professionnel » et un profil « Personnel ». Ces données sont stockées localement et restent privées.</translation>
    </message>
    <message>
        <source>How We Use Your Data</source>
        <translation>Comment nous utilisons vos données</translation>
    </message>
    <message>
        <source>- Since your data is stored locally on your device, we do not have access to it. The app uses this data only for displaying your transaction history and summaries. No data is shared with developers or third parties.</source>
        <translation>- Vos données étant stockées sur votre appareil, nous n&apos;y avons pas accès. L&apos;application ne les utilise que pour afficher l&apos;historique de vos écritures et vos synthèses. Aucune donnée n&apos;est partagée avec les développeurs ni avec des tiers.</translation>
    </message>
    <message>
        <source>Your Data Is Yours</source>
        <translation>Vos données vous appartiennent</translation>
    </message>
    <message>
        <source>- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, or sell your data. You have complete control over your information.</source>
        <translation>- Toutes les informations saisies dans Tilvex sont stockées uniquement sur votre appareil. Nous ne stockons, ne partageons ni ne vendons vos données. Vous gardez la maîtrise totale de vos informations.</translation>
    </message>
    <message>
        <source>Data Security</source>
        <translation>Sécurité des données</translation>
    </message>
    <message>
        <source>- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, ensuring that your data stays on your device and remains inaccessible to others.</source>
        <translation>- L&apos;application utilise SQLite pour un stockage local sûr. Tilvex fonctionne sans connexion Internet : vos données restent sur votre appareil, hors de portée des autres.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Nous contacter</translation>
    </message>
    <message>
        <source>If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us through the app.</source>
        <translation>Pour toute question ou remarque sur notre politique de confidentialité, n&apos;hésitez pas à nous écrire depuis l&apos;application.</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Thank you for trusting Tilvex!</source>
        <translation>Merci de votre confiance en Tilvex !</translation>
    </message>
</context>
<context>
    <name>tilvex::ReportPage</name>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>Aucune donnée</translation>
    </message>
    <message>
        <source>Cash Flow Report</source>
        <translation>Rapport de trésorerie</translation>
    </message>
    <message>
        <source>Select Profile:</source>
        <translation>Profil :</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Choisir un profil</translation>
    </message>
    <message>
        <source>Select Date:</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>Cash flow of the selected day</source>
        <translation>Flux de caisse du jour choisi</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash In</source>
        <translation>Les 3 plus grosses entrées</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash Out</source>
        <translation>Les 3 plus grosses sorties</translation>
    </message>
    <message>
        <source>Cash In
%1</source>
        <translation>Entrées
%1</translation>
    </message>
    <message>
        <source>Cash Out
%1</source>
        <translation>Sorties
%1</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3</source>
        <comment>the day, then the two totals of that day</comment>
        <translation>%1 : entrées %2, sorties %3</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>the locale (language_COUNTRY) whose month names the headings show</comment>
        <translation>fr_FR</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash In</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1 : les 3 plus grosses entrées</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash Out</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1 : les 3 plus grosses sorties</translation>
    </message>
    <message>
        <source>No entries on this day.</source>
        <translation>Aucune écriture ce jour-là.</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingPage</name>
    <message>
        <source>Restoring the backup</source>
        <translation>Restauration de la sauvegarde</translation>
    </message>
    <message>
        <source>Dark Theme</source>
        <translation>Thème sombre</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Contraste élevé</translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation>Exporter les données</translation>
    </message>
    <message>
        <source>Delete Specific Profile</source>
        <translation>Supprimer un profil</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Restaurer une sauvegarde</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exporting Data</source>
        <translation>Export des données</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Progression de l&apos;export</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select Profile to Delete</source>
        <translation>Choisir le profil à supprimer</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Supprimer le profil</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Voulez-vous vraiment supprimer ce profil ?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Aucune sauvegarde pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Show Amounts as Money</source>
        <translation>Montants au format monétaire</translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation>Importer des données</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingState</name>
    <message>
        <source>Error deleting profile: the ledger could not be changed.</source>
        <translation>Erreur lors de la suppression du profil : le livre de caisse n&apos;a pas pu être modifié.</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Supprimer le profil</translation>
    </message>
    <message>
        <source>Profile deleted successfully!</source>
        <translation>Profil supprimé !</translation>
    </message>
    <message>
        <source>Restore the ledger as it was on %1? The current ledger is kept as a backup first.</source>
        <translation>Restaurer le livre de caisse tel qu&apos;il était le %1 ? Le livre actuel est d&apos;abord conservé en sauvegarde.</translation>
    </message>
    <message>
        <source>A backup is being restored; try again once it is done.</source>
        <translation>Une sauvegarde est en cours de restauration ; réessayez une fois terminée.</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Aucune sauvegarde pour l&apos;instant.</translation>
    </message>
    <message>
        <source>This backup cannot be restored: %1</source>
        <translation>Cette sauvegarde ne peut pas être restaurée : %1</translation>
    </message>
    <message>
        <source>Error restoring backup: %1</source>
        <translation>Erreur lors de la restauration de la sauvegarde : %1</translation>
    </message>
    <message>
        <source>Ledger restored from %1.</source>
        <translation>Livre de caisse restauré au %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementDialog</name>
    <message>
        <source>Statement</source>
        <translation>Relevé</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Au</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Statement progress</source>
        <translation>Progression du relevé</translation>
    </message>
    <message>
        <source>Preview…</source>
        <translation>Aperçu…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Enregistrer en PDF…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save Statement as PDF</source>
        <translation>Enregistrer le relevé en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print Statement</source>
        <translation>Imprimer le relevé</translation>
    </message>
    <message>
        <source>the printer did not take it</source>
        <translation>l&apos;imprimante ne l&apos;a pas accepté</translation>
    </message>
    <message>
        <source>Statement cancelled.</source>
        <translation>Relevé annulé.</translation>
    </message>
    <message>
        <source>The statement could not be written: %1</source>
        <translation>Le relevé n&apos;a pas pu être créé : %1</translation>
    </message>
    <message>
        <source>Statement saved to %1</source>
        <translation>Relevé enregistré dans %1</translation>
    </message>
    <message>
        <source>Statement sent to the printer.</source>
        <translation>Relevé envoyé à l&apos;imprimante.</translation>
    </message>
    <message>
        <source>Statement Preview</source>
        <translation>Aperçu du relevé</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementLayout</name>
    <message>
        <source>Cash In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Solde</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Relevé de %1</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Relevé</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message>
        <source>Opening Balance: %1</source>
        <translation>Solde d&apos;ouverture : %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries whose date cannot be read are not included.</source>
        <translation>
            <numerusform>%n écriture à la date illisible n&apos;est pas incluse.</numerusform>
            <numerusform>%n écritures à la date illisible ne sont pas incluses.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in this period</source>
        <translation>Aucune écriture sur cette période</translation>
    </message>
    <message>
        <source>Total Cash In</source>
        <translation>Total des entrées</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Total des sorties</translation>
    </message>
    <message>
        <source>Closing Balance</source>
        <translation>Solde de clôture</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementRun</name>
    <message>
        <source>the ledger could not be opened: %1</source>
        <translation>le livre de caisse n&apos;a pas pu être ouvert : %1</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>aucun fil d&apos;exécution n&apos;a pu être lancé</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Relevé de %1</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementState</name>
    <message>
        <source>There is no profile to write a statement of.</source>
        <translation>Aucun profil pour établir un relevé.</translation>
    </message>
    <message>
        <source>Reading the entries&apos; days…</source>
        <translation>Lecture des dates des écritures…</translation>
    </message>
    <message>
        <source>“From” is after “To”.</source>
        <translation>« Du » est après « Au ».</translation>
    </message>
</context>
<context>
    <name>tilvex::TotalsTable</name>
    <message>
        <source>Total Cash In</source>
        <translation>Total des entrées</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Total des sorties</translation>
    </message>
    <message>
        <source>Net Balance</source>
        <translation>Solde</translation>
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
        <translation>aucun dossier temporaire n&apos;a pu être créé : %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not start</source>
        <translation>le module de classeur n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not add the first sheet</source>
        <translation>le module de classeur n&apos;a pas pu ajouter la première feuille</translation>
    </message>
    <message>
        <source>the spreadsheet writer has not started</source>
        <translation>le module de classeur n&apos;a pas démarré</translation>
    </message>
    <message>
        <source>a profile has no integer id</source>
        <translation>un profil n&apos;a pas d&apos;identifiant entier</translation>
    </message>
    <message>
        <source>the profile with id %1 has no name text</source>
        <translation>le profil d&apos;identifiant %1 n&apos;a pas de nom</translation>
    </message>
    <message>
        <source>the sheet %1 could not be added</source>
        <translation>la feuille %1 n&apos;a pas pu être ajoutée</translation>
    </message>
    <message>
        <source>the entries of the profile %1 could not be read to the end</source>
        <translation>les écritures du profil %1 n&apos;ont pas pu être lues jusqu&apos;au bout</translation>
    </message>
    <message>
        <source>the sheet %1 cannot hold more than %2 rows</source>
        <translation>la feuille %1 ne peut pas contenir plus de %2 lignes</translation>
    </message>
    <message>
        <source>%1 (sheet %2, cell %3%4)</source>
        <translation>%1 (feuille %2, cellule %3%4)</translation>
    </message>
    <message>
        <source>the workbook could not be written: %1</source>
        <translation>le classeur n&apos;a pas pu être écrit : %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer produced no data</source>
        <translation>le module de classeur n&apos;a produit aucune donnée</translation>
    </message>
    <message>
        <source>cannot read the finished workbook: %1</source>
        <translation>impossible de lire le classeur terminé : %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import</name>
    <message>
        <source>the amount &quot;%1&quot; is not a number</source>
        <translation>le montant « %1 » n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; has more than %2 significant digits</source>
        <translation>le montant « %1 » a plus de %2 chiffres significatifs</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is too large</source>
        <translation>le montant « %1 » est trop grand</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is zero</source>
        <translation>le montant « %1 » est nul</translation>
    </message>
    <message>
        <source>both the Cash In and the Cash Out column hold an amount</source>
        <translation>les colonnes des entrées et des sorties ont toutes deux un montant</translation>
    </message>
    <message>
        <source>there is no amount</source>
        <translation>il n&apos;y a pas de montant</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2</source>
        <translation>l&apos;enregistrement a %1 champs alors que l&apos;en-tête en a %2</translation>
    </message>
    <message>
        <source>no column of dates is chosen</source>
        <translation>aucune colonne des dates n&apos;est choisie</translation>
    </message>
    <message>
        <source>the date is empty</source>
        <translation>la date est vide</translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; does not read as %2</source>
        <translation>la date « %1 » ne suit pas le format %2</translation>
    </message>
    <message>
        <source>the notes are longer than %1 characters</source>
        <translation>le libellé dépasse %1 caractères</translation>
    </message>
    <message>
        <source>This workbook is damaged: %1</source>
        <translation>Ce classeur est endommagé : %1</translation>
    </message>
</context>
<context>
    <name>tilvex::import::ColumnMapping</name>
    <message>
        <source>No column of dates or of amounts was found: looked for dates under Date, Datum, Buchungstag, Valuta or Fecha, and for amounts under Amount, Betrag, Montant or Importe, or Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>Aucune colonne de dates ni de montants trouvée : dates cherchées sous Date, Datum, Buchungstag, Valuta ou Fecha, montants sous Amount, Betrag, Montant ou Importe, ou sous Debit et Credit, Soll et Haben, Withdrawal et Deposit.</translation>
    </message>
    <message>
        <source>No column of dates was found: looked for a column named Date, Datum, Buchungstag, Valuta or Fecha.</source>
        <translation>Aucune colonne de dates trouvée : colonne cherchée sous le nom Date, Datum, Buchungstag, Valuta ou Fecha.</translation>
    </message>
    <message>
        <source>No column of amounts was found: looked for a column named Amount, Betrag, Montant or Importe, or for Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>Aucune colonne de montants trouvée : colonne cherchée sous le nom Amount, Betrag, Montant ou Importe, ou sous Debit et Credit, Soll et Haben, Withdrawal et Deposit.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvParser</name>
    <message>
        <source>Line %1: the file cannot be read: %2</source>
        <translation>Ligne %1 : le fichier ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>Line %1: a record runs on for more than %2 MiB; is a quote not closed?</source>
        <translation>Ligne %1 : un enregistrement dépasse %2 Mio ; un guillemet n&apos;est-il pas fermé ?</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvSource</name>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Le fichier ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>This file holds binary data, not a CSV file or an xlsx workbook.</source>
        <translation>Ce fichier contient des données binaires : ce n&apos;est ni un fichier CSV ni un classeur xlsx.</translation>
    </message>
    <message>
        <source>This file holds no rows to import.</source>
        <translation>Ce fichier ne contient aucune ligne à importer.</translation>
    </message>
    <message>
        <source>This file has no table %1.</source>
        <translation>Ce fichier n&apos;a pas de tableau %1.</translation>
    </message>
    <message>
        <source>The file cannot be read any more: %1</source>
        <translation>Le fichier ne peut plus être lu : %1</translation>
    </message>
    <message>
        <source>Line %1: the file cannot be read any more: %2</source>
        <translation>Ligne %1 : le fichier ne peut plus être lu : %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import::DateReading</name>
    <message>
        <source>DD.MM.YYYY or DD/MM/YYYY</source>
        <translation>JJ.MM.AAAA ou JJ/MM/AAAA</translation>
    </message>
    <message>
        <source>5 Apr 2025</source>
        <translation>5 avr. 2025</translation>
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
        <translation>Le fichier « %1 » n&apos;existe pas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>« %1 » est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file that can be imported.</source>
        <translation>« %1 » n&apos;est pas un fichier importable.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Le fichier ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>This file is too large to import</source>
        <translation>Ce fichier est trop volumineux pour être importé</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Ce fichier n&apos;est pas un classeur xlsx valide.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::SheetReader</name>
    <message>
        <source>row %1 has too many columns</source>
        <translation>la ligne %1 a trop de colonnes</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxArchive</name>
    <message>
        <source>the part %1 is missing</source>
        <translation>la partie %1 est absente</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than 1 GiB</source>
        <translation>la partie %1 dépasse 1 Gio une fois décompressée</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than %2 times its size</source>
        <translation>la partie %1 dépasse %2 fois sa taille une fois décompressée</translation>
    </message>
    <message>
        <source>the part %1 is not valid XML (%2)</source>
        <translation>la partie %1 n&apos;est pas du XML valide (%2)</translation>
    </message>
    <message>
        <source>the part %1 ends early</source>
        <translation>la partie %1 se termine trop tôt</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxParts</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Ce fichier n&apos;est pas un classeur xlsx valide.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxSource</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Ce fichier n&apos;est pas un classeur xlsx valide.</translation>
    </message>
    <message>
        <source>This workbook holds no entries to import.</source>
        <translation>Ce classeur ne contient aucune écriture à importer.</translation>
    </message>
    <message>
        <source>This workbook holds no rows to import.</source>
        <translation>Ce classeur ne contient aucune ligne à importer.</translation>
    </message>
    <message>
        <source>This workbook has no table %1.</source>
        <translation>Ce classeur n&apos;a pas de tableau %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::import_pipeline</name>
    <message>
        <source>The ledger could not be read or written: %1</source>
        <translation>Le livre de caisse n&apos;a pas pu être lu ou écrit : %1</translation>
    </message>
    <message>
        <source>The ledger could not be opened.</source>
        <translation>Le livre de caisse n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Interrompu.</translation>
    </message>
</context>
<context>
    <name>tilvex::ledger_file</name>
    <message>
        <source>it has no table %1</source>
        <translation>la table %1 est absente</translation>
    </message>
    <message>
        <source>its table %1 has other columns</source>
        <translation>sa table %1 a d&apos;autres colonnes</translation>
    </message>
</context>
<context>
    <name>tilvex::spreadsheet_export</name>
    <message>
        <source>Unnamed</source>
        <translation>Sans nom</translation>
    </message>
</context>
</TS>
