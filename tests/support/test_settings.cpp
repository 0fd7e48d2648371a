#include "test_settings.h"

#include "core/config/deployment.h"
#include "core/config/server_cfg.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {
QString g_pasta;
}

InstalacaoDoTeste::InstalacaoDoTeste(const QString &origem)
{
    if (!pasta_.isValid())
        throw std::runtime_error("não foi possível criar a pasta de configuração do teste");
    const QDir de(origem);
    const QDir para(pasta_.path());
    bool temConfiguracao = false;
    for (const char *nome : {Deployment::FileName, Deployment::KeyFileName, ServerCfg::FileName}) {
        const QString arquivo = QString::fromLatin1(nome);
        if (QFile::exists(de.filePath(arquivo))) {
            QFile::copy(de.filePath(arquivo), para.filePath(arquivo));
            // the copy keeps the owner-only mode of the key
            QFile::setPermissions(para.filePath(arquivo), QFile::permissions(de.filePath(arquivo)));
            temConfiguracao |= (arquivo == QLatin1String(Deployment::FileName));
        }
    }
    anterior_ = Deployment::current().folder();
    pastaAnterior_ = g_pasta;
    g_pasta = pasta_.path();
    Deployment::load(g_pasta);
    // a copied file may name the shared folder as drive C
    if (temConfiguracao)
        Deployment::current().setDriveCRoot(para.filePath(QStringLiteral("C")));
}

InstalacaoDoTeste::~InstalacaoDoTeste()
{
    Deployment::load(anterior_);
    g_pasta = pastaAnterior_;
}

QString PastaInstalacaoDoTeste() { return g_pasta.isEmpty() ? QDir::currentPath() : g_pasta; }
