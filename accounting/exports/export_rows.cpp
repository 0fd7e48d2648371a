/*
 * Opens parameterised queries for the export writers and carries the files of one run from
 * creation to their final names. The constructor only builds paths; the writer passed to gravar
 * creates files through abrir, and closing them waits until that writer has returned.
 */
#include "export_rows.h"

#include "export_fields.h"

#include <QDir>

namespace ExportacaoContador {

void Abrir(Query &q, const char *sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    q.setSQL(QString::fromLatin1(sql));
    for (const auto &[nome, valor] : parametros)
        q.setParam(QString::fromLatin1(nome), valor);
    q.Open();
}

void AbrirPeriodo(Query &q, const char *sql, int empresa, const Periodo &p)
{
    Abrir(q, sql, {{"EMPRESA", empresa}, {"INICIO", p.inicio}, {"FIM", p.fim}});
}

ArquivosDaExportacao::ArquivosDaExportacao(const QString &pasta, const QStringList &nomes)
{
    for (const QString &n : nomes)
        caminhos_ << QDir(pasta).filePath(n);
}

RegistroFixo::ArquivoSaida &ArquivosDaExportacao::abrir(qsizetype i, int comprimento)
{
    // Held by pointer, so a reference handed out earlier stays valid when the vector grows.
    abertos_.push_back(std::make_unique<RegistroFixo::ArquivoSaida>(caminhos_[i], comprimento));
    return *abertos_.back();
}

QStringList ArquivosDaExportacao::gravar(const std::function<void(ArquivosDaExportacao &)> &escrever)
{
    try {
        escrever(*this);
        for (auto &a : abertos_)
            a->fechar();
    } catch (const RegistroFixo::CampoInvalido &e) {
        // The last file opened is taken as the one being written, so a writer must finish one file
        // before opening the next; with none open the name is empty.
        const QString arquivo = abertos_.empty() ? QString() : abertos_.back()->caminho();
        throw RegistroFixo::ArquivoInvalido(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(arquivo), e.motivo()));
    }
    return caminhos_;
}

} // namespace ExportacaoContador
