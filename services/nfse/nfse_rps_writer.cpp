/*
 * Writes an RPS as XML text, one line at a time, through a file that several objects share. A root
 * TNFSe opens the file with CriarXML; part objects built from it write into the same file through
 * Linha, and the root's Fechar ends it. The order of calls is the order of the text: the
 * identification opens Rps and InfRps, the services go inside them, and Fechar closes both.
 */
#include "nfse_rps_writer.h"

#include "edocs/component/xml_tools.h"

#include "core/report/format_float.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

// The holder is what gets shared, not the file itself, so a part built before CriarXML still sees
// the file opened later.
struct TNFSe::Saida {
    std::unique_ptr<QSaveFile> arquivo;
};

namespace {

[[noreturn]] void falhar(const QString &motivo) { throw std::runtime_error(motivo.toStdString()); }

} // namespace

TNFSe::TNFSe() : saida_(std::make_shared<Saida>()) {}

TNFSe::TNFSe(TNFSe &documento) : saida_(documento.saida_) {}

TNFSe::~TNFSe() = default;

void TNFSe::CriarXML(const QString &caminho)
{
    // Only after the new file opens does it replace the held one.
    if (saida_->arquivo)
        saida_->arquivo->cancelWriting(); // a document left open is dropped
    auto arquivo = std::make_unique<QSaveFile>(caminho);
    if (!arquivo->open(QIODevice::WriteOnly))
        falhar(QStringLiteral("Não foi possível criar o arquivo do RPS %1: %2").arg(QDir::toNativeSeparators(caminho),
                                                                                      arquivo->errorString()));
    saida_->arquivo = std::move(arquivo);
}

void TNFSe::Linha(const QString &texto)
{
    QSaveFile *a = saida_->arquivo.get();
    if (!a)
        falhar(QStringLiteral("O arquivo do RPS não foi criado."));
    // The file is opened without the Text flag, so these two bytes reach the disk unchanged on
    // every platform. The size compared includes them: "<servicos>" must report 12 bytes written.
    const QByteArray bytes = texto.toUtf8() + "\r\n";
    if (a->write(bytes) != bytes.size())
        falhar(QStringLiteral("Não foi possível gravar o arquivo do RPS: %1").arg(a->errorString()));
}

QString TNFSe::Texto(const QString &valor) { return xmlnfe::escapar(valor); }

// The last two arguments are the thousands and the decimal mark; the mask asks for no grouping, so
// 1234.5 gives "1234,50".
QString TNFSe::Valor(const Decimal &valor) { return FormatFloat(QStringLiteral("0.00"), valor, QLatin1Char('.'), QLatin1Char(',')); }

void TNFSe::Fechar()
{
    Linha(QStringLiteral("</InfRps>"));
    Linha(QStringLiteral("</Rps>"));
    // The file leaves the shared holder before the commit, so whether or not the commit succeeds,
    // a later Linha from this object or a part of it throws until CriarXML is called again.
    std::unique_ptr<QSaveFile> a = std::move(saida_->arquivo);
    if (!a->commit())
        falhar(QStringLiteral("Não foi possível gravar o arquivo do RPS: %1").arg(a->errorString()));
}

// Leaves InfRps and Rps open on purpose, since their closing tags come from Fechar. Numero "12"
// with Serie "A" gives the Id "rps12A".
void TNFSeIDENTIFICACAO::Gerar()
{
    auto elemento = [this](const char *nome, const QString &valor) {
        const QString n = QString::fromLatin1(nome);
        Linha(QLatin1Char('<') + n + QLatin1Char('>') + Texto(valor) + QStringLiteral("</") + n + QLatin1Char('>'));
    };
    Linha(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    Linha(QStringLiteral("<Rps xmlns=\"%1\">").arg(QString::fromLatin1(NamespaceRpsABRASF)));
    // an identifier of the RPS itself (an ID takes no colon)
    Linha(QStringLiteral("<InfRps Id=\"%1\">").arg(Texto(QStringLiteral("rps") + Numero + Serie)));
    Linha(QStringLiteral("<IdentificacaoRps>"));
    elemento("Numero", Numero);
    elemento("Serie", Serie);
    elemento("Tipo", Tipo);
    Linha(QStringLiteral("</IdentificacaoRps>"));
    elemento("DataEmissao", DataEmissao);
    elemento("NaturezaOperacao", NaturezaOperacao);
    elemento("RegimeEspecialTributacao", RegimeEspecialTributacao);
    elemento("OptanteSimplesNacional", OptanteSimplesNacional);
    elemento("IncentivadorCultural", IncentivadorCultural);
    elemento("Status", Status);
}

void TNFSeSERVICOS::Gerar()
{
    // Unlike the helper in the identification, this one writes the value as it comes, so text has
    // to pass through Texto at the call, as the four text elements below do.
    auto elemento = [this](const char *recuo, const char *nome, const QString &valor) {
        const QString n = QString::fromLatin1(nome);
        Linha(QString::fromLatin1(recuo) + QLatin1Char('<') + n + QLatin1Char('>') + valor + QStringLiteral("</") + n +
              QLatin1Char('>'));
    };
    auto valor = [&](const char *nome, const Decimal &v) { elemento("    ", nome, Valor(v)); };
    Linha(QStringLiteral("<servicos>"));
    Linha(QStringLiteral("  <valores>"));
    valor("ValorServicos", ValorServicos);
    valor("ValorDeducoes", ValorDeducoes);
    valor("ValorPis", ValorPis);
    valor("ValorCofins", ValorCofins);
    valor("ValorInss", ValorInss);
    valor("ValorIr", ValorIr);
    valor("ValorCsll", ValorCsll);
    Linha(QStringLiteral("    <IssRetido>1</IssRetido>"));
    valor("ValorIss", ValorIss);
    valor("OutrasRetencoes", OutrasRetencoes);
    valor("Aliquota", Aliquota);
    valor("DescontoIncondicionado", DescontoIncondicionado);
    valor("DescontoCondicionado", DescontoCondicionado);
    Linha(QStringLiteral("  </valores>"));
    elemento("  ", "ItemListaServico", Texto(ItemListaServico));
    elemento("  ", "CodigoTributacaoMunicipio", Texto(CodigoTributacaoMunicipio));
    elemento("  ", "Discriminacao", Texto(Discriminacao));
    elemento("  ", "CodigoMunicipio", Texto(CodigoMunicipio));
    Linha(QStringLiteral("</servicos>"));
}
