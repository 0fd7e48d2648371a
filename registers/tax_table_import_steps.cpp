// The loader's file buttons (TfrmDatabase): each runs its reference-file
// import with the progress window, the status bar showing the rows and then
// the result line.
#include "registers_registration.h"
#include "tax_table_import.h"

#include "core/config/deployment.h"
#include "core/kernel/main_data_module.h"
#include "core/refdata/database_form.h"
#include "core/refdata/import_progress.h"
#include "core/refdata/import_reference.h"

#include <QDate>

#include <stdexcept>

namespace {

using ImportacaoReferencia::Progresso;
using ImportacaoReferencia::Resultado;
using Importacao = std::function<Resultado(Connection &, const QString &pastaPrograma, const Progresso &)>;

// Ties a button name to an import. The title and the import are copied into the step, because the
// click comes long after this call has returned.
void registrar(const char *botao, const QString &titulo, Importacao importacao)
{
    TfrmDatabase::RegistrarEtapaArquivo(QString::fromLatin1(botao), [titulo, importacao](TfrmDatabase &f) {
        // The data module is looked up at the click and not at registration, so registering needs
        // no connection; a click without the module throws here.
        if (!VIVudorov)
            throw std::logic_error("importação sem conexão: o módulo de dados principal não foi criado");
        Connection &c = VIVudorov->CONEXAO;
        const QString pasta = f.PastaPrograma();
        // Both lambdas refer to c, pasta and f in place, so they are valid only while this call
        // runs and must not be kept for later.
        ImportacaoReferencia::ExecutarImportacao(
            &f, titulo, [&](const Progresso &p) { return importacao(c, pasta, p); },
            [&f](const QString &t) { f.Status(t); });
    });
}

} // namespace

[[gnu::cold]] void RegistrarEtapasImportacaoReferencias()
{
    using namespace ImportacaoReferencia;
    registrar("Button16", QStringLiteral("Municipios/SPED"), ImportarMunicipios);
    registrar("Button15", QStringLiteral("Importar CFOP"), ImportarCFOP);
    registrar("Button34", QStringLiteral("NAT. JURIDICA"), ImportarNaturezaJuridica);
    registrar("Button33", QStringLiteral("CNAE"), ImportarCNAE);
    // Wrapped because this import also takes a date. It is read at the click, so a program left
    // open past midnight passes the new day.
    registrar("Button4", QStringLiteral("Tabelas IN 1.052"), [](Connection &c, const QString &pasta, const Progresso &p) {
        return ImportarTabelasIN1052(c, pasta, QDate::currentDate(), p);
    });
    // The program folder is ignored here: the file comes from the fixed ArquivoPlanoRFB path, as
    // the deployment maps it.
    registrar("Button5", QStringLiteral("Plano de Contas Referencial"), [](Connection &c, const QString &, const Progresso &p) {
        return ImportarPlanoRFB(c, Deployment::current().mapDriveC(ArquivoPlanoRFB), p);
    });
}
